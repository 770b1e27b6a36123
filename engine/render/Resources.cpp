/*
 * Turns resource paths into sprite sheets and keeps them in one map shared by all the calls.
 * LoadSprite goes through Exists and LoadSheet; LoadSheet answers from the map or hands the path
 * to LoadUncached, which reads the file and parses it as a plain sheet or as a skin over a base.
 * Failed loads are stored as empty sheets, so LoadSheet does not read that path again until
 * SetRoot or ClearCache empties the map. The map has no lock, so calls from different threads must
 * not overlap.
 */
#include "engine/render/Resources.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

struct State {
    std::string root;
    std::map<std::string, SpriteSheetPtr> cache;
};
// Built on first use, so sheets can be registered even from other static initialisers.
State& state() {
    static State s;
    return s;
}

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// A skin file: "base <path>" and palette lines that replace the base's colours.
bool ReadSkin(const std::string& text, std::string& base, std::map<char, Pixel>& palette,
              std::vector<std::string>& errors) {
    bool inPalette = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = Trim(std::string_view(text).substr(pos, nl - pos));
        pos = nl + 1;
        ++lineNo;
        // The comment test comes first, so '#' cannot be a palette key in a skin.
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("base ", 0) == 0) {
            base = Trim(line.substr(5));
        } else if (line == "palette") {
            inPalette = true;
        } else if (line.rfind("sheet ", 0) == 0 || line.rfind("ppu ", 0) == 0) {
            // Taken from the base.
        } else if (inPalette && line.size() >= 3 && line[1] == ' ') {
            // Reuse the sheet parser's colour rules through a one-entry sheet.
            std::vector<std::string> errs;
            // For "a #ff0000" the probe is a sheet with one 1x1 sprite whose only row is "a", so
            // pixel (0, 0) holds the parsed colour.
            std::string probe = "palette\n" + line + "\nsprite p\n" + line.substr(0, 1) + "\n";
            auto s = SpriteSheet::Parse(probe, "probe", &errs);
            if (!errs.empty() || s->sprites().empty()) {
                errors.push_back("line " + std::to_string(lineNo) + ": bad palette entry");
                continue;
            }
            palette[line[0]] = s->texture()->Get(0, 0);
        } else {
            errors.push_back("line " + std::to_string(lineNo) +
                             ": skins hold only base and palette");
        }
    }
    return !base.empty();
}

bool HasBaseLine(const std::string& text) {
    return text.rfind("base ", 0) == 0 || text.find("\nbase ") != std::string::npos;
}

// Null means the file could not be read and leaves the warning to LoadSheet; an empty sheet means
// the problem was already logged here.
SpriteSheetPtr LoadUncached(const std::string& path) {
    std::string file = Resources::FilePath(path);
    auto empty = std::make_shared<SpriteSheet>();
    if (file.empty()) {
        Log::Warning("Resources: '" + path + "' is not an art path");
        return empty;
    }
    auto text = Files::ReadFile(file);
    if (!text) return nullptr;
    std::vector<std::string> errors;
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::shared_ptr<SpriteSheet> sheet;
    if (HasBaseLine(*text)) {
        std::string base;
        std::map<char, Pixel> palette;
        ReadSkin(*text, base, palette, errors);
        // A skin that gave no usable base line leaves base empty, which FilePath refuses, so
        // ReadSkin's result need not be checked.
        std::string baseFile = Resources::FilePath(base);
        auto baseText = baseFile.empty() ? std::nullopt : Files::ReadFile(baseFile);
        // A base may not be a skin itself. That keeps the chain one level deep, so the
        // LoadSheet(base) call below cannot loop.
        if (!baseText || HasBaseLine(*baseText)) {
            Log::Error("Resources: skin '" + path + "' needs a plain base sheet, not '" + base +
                       "'");
            return empty;
        }
        // A skin that changes no colour is its base: the same sprites, drawn and compared as one.
        if (palette.empty() && errors.empty()) return Resources::LoadSheet(base);
        sheet = SpriteSheet::Parse(*baseText, name, &errors, &palette);
    } else {
        sheet = SpriteSheet::Parse(*text, name, &errors);
    }
    for (const auto& e : errors) Log::Error("Resources: " + file + " " + e);
    return sheet;
}

}  // namespace

// "Art/PlayerSkins/a" becomes root() + "/PlayerSkins/a.pxm". Only the text is checked; the file
// need not exist.
std::string Resources::FilePath(const std::string& path, const std::string& extension) {
    const std::string prefix = "Art/";
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) return {};
    std::string rest = path.substr(prefix.size());
    // Resource paths never leave the art folder.
    size_t start = 0;
    // The bound includes rest.size() so that a trailing slash yields a last, empty part and
    // "Art/a/" is refused.
    while (start <= rest.size()) {
        size_t slash = rest.find('/', start);
        if (slash == std::string::npos) slash = rest.size();
        std::string part = rest.substr(start, slash - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos)
            return {};
        start = slash + 1;
    }
    return root() + "/" + rest + extension;
}

// Registered sheets go with the cached ones, so call Register after SetRoot.
void Resources::SetRoot(std::string r) {
    state().root = std::move(r);
    ClearCache();
}

// The default is worked out on first use; setting an empty root brings it back.
const std::string& Resources::root() {
    if (state().root.empty()) state().root = Files::StreamingAssetsPath() + "/art";
    return state().root;
}

// Replaces whatever the path held. The sheet must not be null, because the loaders dereference
// cached entries unchecked.
void Resources::Register(const std::string& path, SpriteSheetPtr sheet) {
    state().cache[path] = std::move(sheet);
}

void Resources::ClearCache() {
    state().cache.clear();
}

SpriteSheetPtr Resources::LoadSheet(const std::string& path) {
    auto& cache = state().cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    SpriteSheetPtr sheet = LoadUncached(path);
    if (!sheet) {
        Log::Warning("Resources: no sheet at '" + path + "'");
        sheet = std::make_shared<SpriteSheet>();
    }
    // Loading a skin may have added its base to this map meanwhile. Map references survive
    // inserts, and the entry is looked up afresh.
    cache[path] = sheet;
    return sheet;
}

std::vector<SpritePtr> Resources::LoadAllSprites(const std::string& path) {
    return LoadSheet(path)->sprites();
}

// For a cached sheet the answer is whether it has sprites, otherwise only whether the file is
// there. A broken file can thus exist before it is loaded and not after.
bool Resources::Exists(const std::string& path) {
    auto& cache = state().cache;
    if (auto it = cache.find(path); it != cache.end()) return !it->second->sprites().empty();
    std::string file = FilePath(path);
    return !file.empty() && Files::Exists(file);
}

// The whole path is tried as a sheet first: "Art/ui/heart" means the first sprite of
// Art/ui/heart.pxm if that exists, else the sprite "heart" of Art/ui.pxm.
SpritePtr Resources::LoadSprite(const std::string& path) {
    if (Exists(path)) {
        auto sheet = LoadSheet(path);
        return sheet->sprites().empty() ? nullptr : sheet->sprites().front();
    }
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return nullptr;
    std::string sheetPath = path.substr(0, slash);
    if (!Exists(sheetPath)) {
        Log::Warning("Resources: no sprite at '" + path + "'");
        return nullptr;
    }
    auto s = LoadSheet(sheetPath)->Find(path.substr(slash + 1));
    if (!s) Log::Warning("Resources: no sprite at '" + path + "'");
    return s;
}

}  // namespace engine
