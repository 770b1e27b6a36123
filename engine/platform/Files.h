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
    // A folder that is missing or empty is reported once, as an error naming it.
    static std::string StreamingAssetsPath();

    static std::optional<std::string> ReadFile(const std::string& path);
    // Writes through a temporary file in the same folder, flushed and synced, then renamed over
    // the target: a crash leaves either the old file or the new one.
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    static bool EnsureDirectory(const std::string& path);

    // Removes the temporary files that writes cut short (by a crash or a kill) left in `folder`
    // (WriteFileAtomic's "<name>.tmp<pid>"). For start-up, before this process writes there.
    // Returns how many went.
    static int RemoveLeftoverTemporaries(const std::string& folder);

    // Keeps what is at `path` (a file or anything else) beside it as
    // "<path>.unreadable-<unix time>", before it is replaced, and logs a warning naming the kept
    // copy; only the newest kKeptAside are kept. `why` starts the warning. Returns the kept
    // copy's path, or "" when it could not be kept (logged).
    static std::string KeepAside(const std::string& path, std::string_view why);
    // The same for bytes held in memory (a copy that lives elsewhere, such as the cloud's).
    static std::string KeepAsideBytes(const std::string& path, std::string_view bytes,
                                      std::string_view why);
    static constexpr int kKeptAside = 3;
};

}  // namespace engine
