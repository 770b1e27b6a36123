/*
 * Turns the records of serialized dictionaries and lists into plain vectors. Every function is all
 * or nothing: one element of the wrong shape gives nullopt. DictionaryEntries and ListItems return
 * pointers into the records, so the Document must outlive them, while StringInt32Entries copies
 * its keys and values.
 */
#include "engine/serial/NrbfCollections.h"

namespace engine::nrbf {

std::optional<std::vector<DictionaryEntry>> DictionaryEntries(const Record* dictionary) {
    if (!dictionary || !dictionary->IsClass()) return std::nullopt;
    std::vector<DictionaryEntry> out;
    const Value* pairs = dictionary->Find("KeyValuePairs");
    if (!pairs || IsNull(*pairs)) {
        // With no pairs, HashSize tells an empty dictionary from a class that is no dictionary at
        // all.
        if (!dictionary->Has("HashSize")) return std::nullopt;
        return out;
    }
    const Record* array = AsRecord(*pairs);
    if (!array || !array->IsArray()) return std::nullopt;
    out.reserve(array->values.size());
    for (const Value& element : array->values) {
        const Record* pair = AsRecord(element);
        if (!pair) return std::nullopt;
        const Value* key = pair->Find("key");
        const Value* value = pair->Find("value");
        if (!key || !value) return std::nullopt;
        out.push_back({key, value});
    }
    return out;
}

std::optional<std::vector<std::pair<std::string, int32_t>>> StringInt32Entries(
    const Record* dictionary) {
    auto entries = DictionaryEntries(dictionary);
    if (!entries) return std::nullopt;
    std::vector<std::pair<std::string, int32_t>> out;
    out.reserve(entries->size());
    for (const auto& e : *entries) {
        const std::string* key = AsString(*e.key);
        auto value = As<int32_t>(*e.value);
        // Duplicate keys are not looked for; they stay in stored order.
        if (!key || !value) return std::nullopt;
        out.emplace_back(*key, *value);
    }
    return out;
}

std::optional<std::vector<const Value*>> ListItems(const Record* list) {
    if (!list || !list->IsClass()) return std::nullopt;
    auto size = list->GetInt32("_size");
    const Value* items = list->Find("_items");
    if (!size || !items || *size < 0) return std::nullopt;
    std::vector<const Value*> out;
    if (IsNull(*items)) {
        // A missing backing array fits only an empty list.
        if (*size != 0) return std::nullopt;
        return out;
    }
    const Record* array = AsRecord(*items);
    // Negative sizes were refused above, so the cast keeps the value. A _size of 3 over 4 stored
    // items returns the first 3; a _size of 5 is refused.
    if (!array || !array->IsArray() || static_cast<size_t>(*size) > array->values.size()) {
        return std::nullopt;
    }
    out.reserve(*size);
    for (int32_t i = 0; i < *size; ++i) out.push_back(&array->values[i]);
    return out;
}

}  // namespace engine::nrbf
