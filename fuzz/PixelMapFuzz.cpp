// A pixel map (art/*.pxm) as a sheet and as a skin's base: whatever parses keeps its sprites
// inside its texture.
#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/render/SpriteSheet.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = velkor::fuzz::Text(data, size);
    std::vector<std::string> errors;
    static const std::map<char, engine::Pixel> skin = {{'m', 0xff3fd2ffu}, {'.', 0}};
    for (const auto* palette : {static_cast<const std::map<char, engine::Pixel>*>(nullptr), &skin}) {
        auto sheet = engine::SpriteSheet::Parse(text, "fuzz", &errors, palette);
        velkor::fuzz::Check(sheet != nullptr, "a sheet comes back");
        for (const auto& s : sheet->sprites()) {
            velkor::fuzz::Check(s && s->texture, "a sprite has its texture");
            const auto& r = s->rect;
            velkor::fuzz::Check(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
                                    r.x + r.width <= s->texture->width() &&
                                    r.y + r.height <= s->texture->height(),
                                "a sprite lies inside its texture");
        }
    }
    return 0;
}
