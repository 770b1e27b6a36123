// Bytes to the save record, as the start-up reads a local or cloud copy. Whatever is accepted
// must write back to bytes that read as the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "game/state/SaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using velkor::SaveData;
    auto record = SaveData::FromBytes(std::span<const uint8_t>(data, size));
    if (!record) return 0;
    const auto bytes = record->ToBytes();
    velkor::fuzz::Check(!bytes.empty(), "an accepted record writes");
    auto again = SaveData::FromBytes(bytes);
    velkor::fuzz::Check(again.has_value(), "a written record reads back");
    velkor::fuzz::Check(again->ToBytes() == bytes, "a written record reads back unchanged");
    return 0;
}
