#pragma once
// The games service the game talks to: sign-in, saved games, achievements and leaderboards, and
// the service's own screens. Every answer arrives as a callback on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class SavedGameStatus {
    Success,
    AuthenticationError,
    TimeoutError,
    InternalError,
    BadInputError
};
const char* StatusName(SavedGameStatus status);

struct SavedGameMetadata {
    std::string name;
    std::string description;
    double totalTimePlayedSeconds = 0;
    bool isOpen = false;
};

class GamesService {
  public:
    using Bytes = std::vector<uint8_t>;
    virtual ~GamesService() = default;

    virtual void Activate(bool enableSavedGames, bool debugLog) = 0;
    virtual void Authenticate(bool silent, std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserName() const = 0;
    virtual void SignOut() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardsUI() = 0;

    // Opens a saved game by name (cache or network; on a conflict the longest play time wins).
    virtual void OpenSavedGame(const std::string& name,
                               std::function<void(SavedGameStatus, SavedGameMetadata)> done) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game,
                               std::function<void(SavedGameStatus, Bytes)> done) = 0;
    // Writes new bytes; the metadata update is empty (no description, image or play-time change).
    virtual void CommitSavedGame(const SavedGameMetadata& game, Bytes bytes,
                                 std::function<void(SavedGameStatus, SavedGameMetadata)> done) = 0;

    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool success)> done) = 0;
    virtual void ReportScore(int64_t value, const std::string& boardId,
                             std::function<void(bool success)> done) = 0;
};

}  // namespace engine
