// A pixel map (art/*.pxm) as a sheet, as a skin's base under a palette override, and, when it
// holds a "base" line, as a skin file loaded through Resources from a scratch art folder.
// Whatever parses keeps its sprites inside its texture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "fuzz/FuzzSupport.h"

namespace {

void CheckSheet(const engine::SpriteSheet& sheet) {
    for (const auto& s : sheet.sprites()) {
        velkor::fuzz::Check(s && s->texture, "a sprite has its texture");
        const auto& r = s->rect;
        velkor::fuzz::Check(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
                                r.x + r.width <= s->texture->width() &&
                                r.y + r.height <= s->texture->height(),
                            "a sprite lies inside its texture");
    }
}

std::string gSkinFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    // A scratch art folder: one plain base sheet, and the skin file each input is written to.
    namespace fs = std::filesystem;
    // Memory-backed when there is such a folder: each skin input is written and synced.
    const fs::path tmp =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path root = tmp / ("velkor-fuzz-art-" + std::to_string(getpid()));
    fs::create_directories(root / "Base");
    fs::create_directories(root / "Fuzz");
    engine::Files::WriteFileAtomic((root / "Base/hero.pxm").string(),
                                   "palette\n. transparent\nm #e93d82\np #ffffff\n"
                                   "sprite idle pivot 0.5 0\n.mm.\nmppm\n.mm.\n"
                                   "sprite run\nm.\n.p\n");
    engine::Resources::SetRoot(root.string());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);
    });
    gSkinFile = (root / "Fuzz/skin.pxm").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = velkor::fuzz::Text(data, size);
    std::vector<std::string> errors;
    static const std::map<char, engine::Pixel> skin = {{'m', 0xff3fd2ffu}, {'.', 0}};
    CheckSheet(*engine::SpriteSheet::Parse(text, "fuzz", &errors));
    CheckSheet(*engine::SpriteSheet::Parse(text, "fuzz", &errors, &skin));
    if (text.rfind("base ", 0) == 0 || text.find("\nbase ") != std::string_view::npos) {
        if (!engine::Files::WriteFileAtomic(gSkinFile, text)) return 0;
        engine::Resources::ClearCache();
        CheckSheet(*engine::Resources::LoadSheet("Art/Fuzz/skin"));
    }
    return 0;
}
