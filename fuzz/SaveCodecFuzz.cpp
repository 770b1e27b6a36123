// Feeds arbitrary bytes to the save record's typed reader and holds it to the generic one: a
// stream the typed reader takes, the generic reader takes too, with the same values. And what
// the generic reader takes, the typed writer writes as the generic writer does, and the typed
// reader reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/state/SaveCodec.h"
#include "game/state/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using velkor::SaveData;
    namespace codec = velkor::savecodec;
    const std::span<const uint8_t> bytes(data, size);
    const auto typed = codec::ReadKnownLayout(bytes);
    const auto generic = SaveData::FromBytesGeneric(bytes);
    if (typed && (!generic || !codec::SameValues(*typed, *generic))) std::abort();
    if (!generic) return 0;
    const auto written = codec::Write(*generic);
    if (written != generic->ToBytesGeneric()) std::abort();
    const auto back = codec::ReadKnownLayout(written);
    if (!back || !codec::SameValues(*back, *generic)) std::abort();
    return 0;
}
