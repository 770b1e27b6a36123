#pragma once
// Where the game keeps its files: the persistent data folder and the read-only streaming assets.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
  public:
    // $VELKOR_DATA_DIR, else $XDG_DATA_HOME/velkor, else ~/.local/share/velkor. Created on demand.
    static std::string PersistentDataPath();
    // $VELKOR_ASSETS_DIR, else the assets folder beside the executable, else the source tree's.
    static std::string StreamingAssetsPath();

    static std::optional<std::string> ReadFile(const std::string& path);
    // Writes through a temporary file in the same folder, flushed and synced, then renamed over
    // the target: a crash leaves either the old file or the new one.
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    static bool EnsureDirectory(const std::string& path);
};

}  // namespace engine
