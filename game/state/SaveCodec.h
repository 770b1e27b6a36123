#pragma once
// The save record's own codec. Write() makes, byte for byte, the stream the generic object
// writer makes of a SaveData, but in one pass into one buffer sized up front, from class headers
// built once. ReadKnownLayout() reads that layout straight into a SaveData. A stream that departs
// from it anywhere (another writer's record order or ids, member order, extra or missing members,
// another library name, a null where the layout has a value, a count near the reader's limits)
// is not the layout's: it answers nullopt and the caller hands the stream to the generic hardened
// reader, so what loads never depends on which of the two read it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/state/SaveData.h"

namespace velkor::savecodec {

// Empty when a string is not UTF-8 (`error` says so), as the generic writer refuses it.
std::vector<uint8_t> Write(const SaveData& data, std::string* error = nullptr);

std::optional<SaveData> ReadKnownLayout(std::span<const uint8_t> bytes);

// Every member equal, floats by their bits (so NaNs compare), skins and rows by content.
bool SameValues(const SaveData& a, const SaveData& b);

}  // namespace velkor::savecodec
