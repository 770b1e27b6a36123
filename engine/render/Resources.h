#pragma once
// Loads art by resource path, as the game names it: "Art/PlayerSkins/<sheet>", "Art/<sheet>".
// "Art/X" is the file <assets>/art/X.pxm; a skin file may name a base sheet and swap its palette.
// Loaded sheets are cached; a missing or broken sheet logs once and loads as empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteSheet.h"

namespace engine {

class Resources {
  public:
    // All sprites of the sheet at `path` (empty when there is none).
    static std::vector<SpritePtr> LoadAllSprites(const std::string& path);
    static SpriteSheetPtr LoadSheet(const std::string& path);
    // One sprite: "Art/<sheet>/<sprite>" or a sheet's only/first sprite by the sheet's path.
    static SpritePtr LoadSprite(const std::string& path);
    static bool Exists(const std::string& path);

    // The file behind a resource path with the given extension ("Art/Animations/run", ".anim").
    // Empty for paths that leave the art folder ("..", absolute paths).
    static std::string FilePath(const std::string& path, const std::string& extension = ".pxm");
    // The art folder (default: the streaming assets' "art").
    static void SetRoot(std::string root);
    static const std::string& root();
    // Sheets made in code (tests, generated art) under a path of their choosing.
    static void Register(const std::string& path, SpriteSheetPtr sheet);
    static void ClearCache();
};

}  // namespace engine
