#pragma once
// Reading the class library's collections out of a Document: the key/value pairs of a
// Dictionary`2 and the items of a List`1, as BinaryFormatter lays them out.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/serial/NrbfTree.h"

namespace engine::nrbf {

struct DictionaryEntry {
    const Value* key;
    const Value* value;
};

// The pairs in stored order; nullopt when the record lacks the dictionary's shape. A
// dictionary that never held an entry stores no pair array at all: that reads as empty.
std::optional<std::vector<DictionaryEntry>> DictionaryEntries(const Record* dictionary);
// String keys to Int32 values; nullopt when any key or value has another type.
std::optional<std::vector<std::pair<std::string, int32_t>>> StringInt32Entries(
    const Record* dictionary);
// The first _size items of the backing array (the rest is spare capacity).
std::optional<std::vector<const Value*>> ListItems(const Record* list);

}  // namespace engine::nrbf
