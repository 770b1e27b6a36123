#pragma once
// The game's one contact with the games service: sign-in, the service's screens, and the cloud
// copy of the save ("GPG_SaveData"), read once at start-up and written on each upload.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/GamesService.h"
#include "game/state/CloudSave.h"

namespace velkor {

class GPGHandler : public CloudSave {
  public:
    using Bytes = std::vector<uint8_t>;
    static constexpr const char* m_saveName = "GPG_SaveData";
    // How long the start-up loader waits for the cloud copy, in real seconds.
    static constexpr float kLoadTimeout = 6.0f;
    // How long the first, silent sign-in may take before it counts as failed, in real seconds.
    static constexpr float kSignInTimeout = 6.0f;

    // The first sign-in attempt has finished, successfully or not, or ran out of time.
    bool initialized = false;
    // The start-up loader has had its one answer.
    bool cloudDataPassedOnce = false;
    // Where the start-up answer goes; found in the loaded scenes when empty.
    engine::Ref<CloudDataReceiver> receiver;

    // Activates the service and tries a silent sign-in.
    void Start() override;

    void SignIn();
    void SignOut();
    bool isAuthenticated() const;
    // The signed-in player's name in upper case.
    std::string GetLogin() const;
    void OpenLeaderboards();
    void OpenAchievements();

    bool cloudReady() const override { return initialized; }
    // Reads the cloud copy once and hands it to the receiver, within kLoadTimeout.
    void TryLoadFromCloud();
    void TryLoadFromCloud(const engine::Ref<CloudDataReceiver>& to) override {
        receiver = to;
        TryLoadFromCloud();
    }
    // Writes the bytes as the cloud copy, when signed in and the start-up read did not fail.
    void SaveToCloud(Bytes bytes) override;

    // Achievements are not tracked here: each call tests the record's lifetime statistics and
    // reports every achievement whose condition holds, again each time; the service keeps them.
    // Nothing is sent while signed out.
    void UpdateAchievements();
    void AchievementSkins();
    void AchievementOneUpgrade();
    void AchievementAllUpgrades();
    void AchievementStats();
    // The finished run on the mode's boards: score, distance, kills, in that order.
    void UpdateNormalLeaderboards(float score, float distance, int enemiesKilled);
    void UpdateHardcoreLeaderboards(float score, float distance, int enemiesKilled);
    void UpdateRageLeaderboards(float score, float distance, int enemiesKilled);
    // The run's mode (0 normal, 1 hardcore, 2 rage) picks the boards; another mode sends nothing.
    void UpdateLeaderboards(int mode, float score, float distance, int enemiesKilled);

    // The start-up read failed or ran out of time while the player could have had a cloud copy:
    // uploading now could replace progress this launch never saw.
    bool cloudReadLost() const { return cloudReadLost_; }

  private:
    engine::Routine LoadingTimeout();
    engine::Routine SignInTimeout();
    void SignInThen(bool silent, bool loadAfter);
    void LoadFromCloud();
    // Hands the start-up answer on; only the first answer counts.
    void PassToLoader(std::optional<Bytes> data, bool readLost);

    bool cloudReadLost_ = false;
};

}  // namespace velkor
