#pragma once
// A games service of our own for the desktop: the profile, saved games, unlocked achievements and
// board scores live in files under a folder (the data folder's "games-service", or
// $VELKOR_GAMES_SERVICE_DIR), so a shared folder carries a player's cloud copy to another machine.
// Tests can make it fail, answer late or never answer.
#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/platform/GamesService.h"

namespace engine {

class LocalGamesService : public GamesService, public Subsystem {
  public:
    enum class Behaviour { Normal, Fail, Late, Never };

    LocalGamesService();
    int order() const override { return 50; }
    // Delivers the answers that are due (real time), at the start of each frame.
    void PollInput() override;

    // Which way the next requests go. Late answers come after `lateSeconds` of real time.
    void SetBehaviour(Behaviour b, double lateSeconds = 10) {
        behaviour_ = b;
        lateSeconds_ = lateSeconds;
    }
    void SetSignInBehaviour(Behaviour b) { signInBehaviour_ = b; }
    // The platform layer answers a request that got no answer after this long (real time).
    void SetPlatformTimeout(double seconds) { platformTimeout_ = seconds; }
    void SetFolder(const std::string& folder);
    const std::string& folder() const { return folder_; }
    // What the service screens and reports have seen, for tests.
    int achievementsScreensShown() const { return achievementsShown_; }
    int leaderboardsScreensShown() const { return leaderboardsShown_; }
    std::map<std::string, int64_t> BestScores() const;
    std::vector<std::string> UnlockedAchievements() const;

    void Activate(bool enableSavedGames, bool debugLog) override;
    void Authenticate(bool silent, std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserName() const override { return userName_; }
    void SignOut() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardsUI() override;
    void OpenSavedGame(const std::string& name,
                       std::function<void(SavedGameStatus, SavedGameMetadata)> done) override;
    void ReadSavedGame(const SavedGameMetadata& game,
                       std::function<void(SavedGameStatus, Bytes)> done) override;
    void CommitSavedGame(const SavedGameMetadata& game, Bytes bytes,
                         std::function<void(SavedGameStatus, SavedGameMetadata)> done) override;
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;
    void ReportScore(int64_t value, const std::string& boardId,
                     std::function<void(bool)> done) override;

    // The folder's files, as read from their JSON: "profile.json" {"userName", "signedIn"},
    // "saves/<name>.json" {"description", "totalTimePlayedSeconds"}, "achievements.json" (a list
    // of ids) and "scores.json" (board id to best score). A damaged member or entry falls back
    // or is left out, with a log line naming `where`.
    struct Profile {
        std::string userName;
        bool signedIn = true;
    };
    static Profile ProfileFrom(const nlohmann::json& doc, std::string defaultUser,
                               const std::string& where);
    static SavedGameMetadata MetadataFrom(const nlohmann::json& doc, const std::string& name,
                                          const std::string& where);
    static std::vector<std::string> AchievementsFrom(const nlohmann::json& doc,
                                                     const std::string& where);
    static std::map<std::string, int64_t> ScoresFrom(const nlohmann::json& doc,
                                                     const std::string& where);

  private:
    struct Pending {
        double due;
        std::function<void()> answer;
    };
    // Queues `answer` by the behaviour; `failure` is what a failing or timed-out request says.
    void Answer(Behaviour b, std::function<void()> answer, std::function<void()> failure);
    double Now() const;
    void LoadProfile();
    void SaveProfile() const;
    static bool ValidName(const std::string& name);

    Behaviour behaviour_ = Behaviour::Normal;
    Behaviour signInBehaviour_ = Behaviour::Normal;
    double lateSeconds_ = 10;
    double platformTimeout_ = 30;
    std::string folder_;
    bool signedIn_ = false;
    bool wantsSignedIn_ = true;
    std::string userName_;
    int achievementsShown_ = 0;
    int leaderboardsShown_ = 0;
    std::deque<Pending> pending_;
};

// The games service this process uses.
GamesService& Games();

}  // namespace engine
