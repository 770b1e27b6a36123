// settings.json and the device id file as found on disk. Accepted settings must write back to a
// file that reads as the same values: nothing refused, nothing moved aside, on the next launch.
#include <cstddef>
#include <cstdint>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Settings;
    const auto text = velkor::fuzz::Text(data, size);
    if (auto values = Settings::Parse(text)) {
        // A value written as null, or any other the reader refuses, would fail here.
        const std::string written = Settings::Dump(*values);
        auto again = Settings::Parse(written);
        velkor::fuzz::Check(again.has_value(), "written settings read back");
        velkor::fuzz::Check(*again == *values, "written settings read back unchanged");
    }
    if (auto id = engine::Device::ParseId(text)) {
        velkor::fuzz::Check(!id->empty() && id->size() <= 128, "an accepted id is sized");
        velkor::fuzz::Check(id->find_first_not_of("0123456789abcdef") == std::string::npos,
                            "an accepted id is lowercase hex");
    }
    return 0;
}
