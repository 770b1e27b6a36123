#include "game/scenes/RunSubtitles.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneValidator.h"
#include "game/screens/DogSubtitlesController.h"
#include "game/screens/PlayerSubtitlesController.h"

namespace velkor {

namespace {

using engine::Color;

// English until the game is localised.
constexpr std::array<const char*, kKillEnemyLines> kKillEnemy = {
    "DELETED!", "GAME OVER, PAL!", "BACK TO THE ARCADE!", "NO CONTINUES!", "RADICAL!",
    "FORMATTED!",
};
constexpr std::array<const char*, kSpotShooterLines> kSpotShooter = {
    "INCOMING FIRE!", "SHOOTER AHEAD!", "DUCK AND COVER!",
};
constexpr std::array<const char*, kSpotEnemyLines> kSpotEnemy = {
    "HERE THEY COME!", "HEADS UP!", "NOT ON MY WATCH!", "TROUBLE AHEAD!", "BRING IT ON!",
};
constexpr std::array<const char*, kMeetFriendLines> kMeetFriend = {
    "WELCOME TO THE CREW!", "GOOD TO HAVE YOU!", "LET'S RIDE!",
};
constexpr std::array<const char*, kPowerupStartLines> kPowerupStart = {
    "POWER UP!", "FULLY CHARGED!", "MAXIMUM OVERDRIVE!", "NOW WE'RE COOKING!",
};

template <size_t N>
std::vector<std::string> Lines(const std::array<const char*, N>& lines) {
    return {lines.begin(), lines.end()};
}

// A line's text: cream over a one-pixel shadow, its bottom-left corner at the anchored
// position, measured from the canvas's bottom-left corner as the speaker's screen point is.
engine::Text* LineText(engine::Canvas& canvas, const char* name, Color shadow) {
    engine::Text* t = engine::DefaultControls::CreateText(
        canvas.transform(), name, "", 12, Color::FromHex(0xfff4d6), {0, 0}, {220, 16},
        engine::TextAnchor::LowerLeft);
    t->raycastTarget = false;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto& rt = t->rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.SetAnchoredPosition({0, 0});
    t->gameObject().AddComponent<engine::Shadow>()->effectColor = shadow;
    return t;
}

}  // namespace

void BuildRunSubtitles(RunBuild& build, const SubtitlesTuning& hero, const SubtitlesTuning& dog) {
    engine::Canvas* canvas = build.canvas;
    if (!canvas) return;

    auto* heroLines = LineText(*canvas, "PlayerSubtitles", Color::FromHex(0xe93d82))
                          ->gameObject()
                          .AddComponent<PlayerSubtitlesController>();
    heroLines->theCanvas = canvas;
    heroLines->tuning = hero;
    heroLines->killEnemyTexts = Lines(kKillEnemy);
    heroLines->spotShooterTexts = Lines(kSpotShooter);
    heroLines->spotEnemyTexts = Lines(kSpotEnemy);
    heroLines->meetFriendTexts = Lines(kMeetFriend);
    heroLines->powerupStartTexts = Lines(kPowerupStart);
    heroLines->shieldStartText = "SHIELDS UP!";
    heroLines->shieldEndText = "SHIELDS DOWN!";
    heroLines->startGameNormalText = "LET'S RUN!";
    heroLines->startGameHardcoreText = "NO MERCY TONIGHT!";
    heroLines->antiZudizText = "NOT YOU AGAIN!";
    build.heroSubtitles = heroLines;

    auto* dogLines = LineText(*canvas, "DogSubtitles", Color::FromHex(0x2e1f5e))
                         ->gameObject()
                         .AddComponent<DogSubtitlesController>();
    dogLines->theCanvas = canvas;
    dogLines->tuning = dog;
    dogLines->viruvSubtitleText = "WOOF!";
    dogLines->catSubtitleText = "MEOW!";
    build.dogSubtitles = dogLines;
}

std::vector<std::string> CheckRunSubtitles(const RunBuild& b) {
    SceneValidator v;
    v.Need(b.heroSubtitles != nullptr, "PlayerSubtitles", "PlayerSubtitlesController",
           "is missing");
    v.Need(b.dogSubtitles != nullptr, "DogSubtitles", "DogSubtitlesController", "is missing");
    if (PlayerSubtitlesController* h = b.heroSubtitles) {
        v.Need(static_cast<bool>(h->theCanvas), "PlayerSubtitles", "theCanvas", "is not set");
        // The sound controller plays a clip of each family by index and shows the same line.
        const std::pair<const char*, std::pair<const std::vector<std::string>*, int>> lists[] = {
            {"killEnemyTexts", {&h->killEnemyTexts, kKillEnemyLines}},
            {"spotShooterTexts", {&h->spotShooterTexts, kSpotShooterLines}},
            {"spotEnemyTexts", {&h->spotEnemyTexts, kSpotEnemyLines}},
            {"meetFriendTexts", {&h->meetFriendTexts, kMeetFriendLines}},
            {"powerupStartTexts", {&h->powerupStartTexts, kPowerupStartLines}},
        };
        for (auto [field, list] : lists)
            v.Need(list.first->size() == static_cast<size_t>(list.second), "PlayerSubtitles",
                   field,
                   "needs " + std::to_string(list.second) + " lines, one per voice clip, has " +
                       std::to_string(list.first->size()));
    }
    if (DogSubtitlesController* d = b.dogSubtitles)
        v.Need(static_cast<bool>(d->theCanvas), "DogSubtitles", "theCanvas", "is not set");
    return v.problems();
}

}  // namespace velkor
