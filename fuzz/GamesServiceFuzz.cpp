// The games service's files as found in its folder: the profile, a saved game's metadata, the
// unlocked achievements and the best scores. Lists and scores must write back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/platform/Json.h"
#include "engine/platform/LocalGamesService.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkor::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::LocalGamesService;
    auto doc = engine::ParseJson(velkor::fuzz::Text(data, size));
    if (!doc) return 0;
    const nlohmann::json& j = *doc.value;
    (void)LocalGamesService::ProfileFrom(j, "player", "profile.json");
    auto meta = LocalGamesService::MetadataFrom(j, "GPG_SaveData", "GPG_SaveData.json");
    velkor::fuzz::Check(std::isfinite(meta.totalTimePlayedSeconds), "a finite play time");

    auto unlocked = LocalGamesService::AchievementsFrom(j, "achievements.json");
    const nlohmann::json list = unlocked;
    velkor::fuzz::Check(LocalGamesService::AchievementsFrom(list, "") == unlocked,
                        "achievements write back unchanged");
    auto scores = LocalGamesService::ScoresFrom(j, "scores.json");
    const nlohmann::json best = scores;
    velkor::fuzz::Check(LocalGamesService::ScoresFrom(best, "") == scores,
                        "scores write back unchanged");
    return 0;
}
