/*
 * Builds the speech lines of the hero and the dog on a canvas and fills them with words. Both
 * start from the same kind of text object, which then gets a controller holding the canvas, the
 * tuning and the localised lines. The hero's words come from the arrays that also name the voice
 * clips, so an index means the same line in text and in sound. A separate check reports a missing
 * controller or canvas and any list whose length departs from those arrays.
 */
#include "game/scenes/RunSubtitles.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneValidator.h"
#include "game/screens/DogSubtitlesController.h"
#include "game/screens/PlayerSubtitlesController.h"
#include "game/state/LocalizationManager.h"

namespace velkor {

namespace {

using engine::Color;

// A voice line's words as the subtitle shows them, in the player's language (the clip keeps
// its English babble).
std::string Shown(const lines::Line& line) {
    // The words are looked up while the scene is built and kept as plain strings, so a later
    // change of language does not reach lines already made.
    return LocalizationManager::Lookup(lines::KeyOf(line));
}

// Keeps the family's order and length, which the matching by index depends on.
template <size_t N>
std::vector<std::string> Lines(const lines::Line (&family)[N]) {
    std::vector<std::string> out;
    for (const lines::Line& l : family) out.push_back(Shown(l));
    return out;
}

// A line's text: cream over a one-pixel shadow, its bottom-left corner at the anchored
// position, measured from the canvas's bottom-left corner as the speaker's screen point is.
engine::Text* LineText(engine::Canvas& canvas, const char* name, Color shadow) {
    engine::Text* t = engine::DefaultControls::CreateText(
        canvas.transform(), name, "", 12, Color::FromHex(0xfff4d6), {0, 0}, {220, 16},
        engine::TextAnchor::LowerLeft);
    // The line floats over the canvas and must not catch taps meant for what lies under it.
    t->raycastTarget = false;
    // A line wider than the 220-unit box runs on past its edge instead of wrapping, since the
    // 16-unit height has room for just one row of size 12.
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto& rt = t->rectTransform();
    // With the anchors and the pivot all at zero, a position of (100, 50) puts the text's
    // lower-left corner 100 units right of the canvas's corner and 50 above it, so no half-width
    // has to be taken off.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.SetAnchoredPosition({0, 0});
    t->gameObject().AddComponent<engine::Shadow>()->effectColor = shadow;
    return t;
}

}  // namespace

// Touches no build record, so another scene can use it with its own kind of controller. `make` has
// to add that controller to the object it is given and return it; the result is used at once, so
// it must not be null.
PlayerSubtitlesController* BuildHeroSubtitles(engine::Canvas& canvas, const SubtitlesTuning& hero,
                                              const char* name, const HeroSubtitlesMaker& make) {
    engine::GameObject& g = LineText(canvas, name, Color::FromHex(0xe93d82))->gameObject();
    PlayerSubtitlesController* heroLines =
        make ? make(g) : g.AddComponent<PlayerSubtitlesController>();
    heroLines->theCanvas = &canvas;
    heroLines->tuning = hero;
    heroLines->killEnemyTexts = Lines(lines::kKillEnemy);
    heroLines->spotShooterTexts = Lines(lines::kSpotShooter);
    heroLines->spotEnemyTexts = Lines(lines::kSpotEnemy);
    heroLines->meetFriendTexts = Lines(lines::kMeetFriend);
    heroLines->powerupStartTexts = Lines(lines::kPowerupStart);
    heroLines->shieldStartText = Shown(lines::kShieldStart);
    heroLines->shieldEndText = Shown(lines::kShieldEnd);
    heroLines->startGameNormalText = Shown(lines::kStartGameNormal);
    heroLines->startGameHardcoreText = Shown(lines::kStartGameHardcore);
    // This slot takes the line whose clip the sound controller holds as voiceEvilZudiz, though the
    // two names differ.
    heroLines->antiZudizText = Shown(lines::kEvilZudiz);
    return heroLines;
}

// Has to run before the sound build, which copies both controllers from the record. Without a
// canvas it leaves the record untouched.
void BuildRunSubtitles(RunBuild& build, const SubtitlesTuning& hero, const SubtitlesTuning& dog) {
    engine::Canvas* canvas = build.canvas;
    if (!canvas) return;

    build.heroSubtitles = BuildHeroSubtitles(*canvas, hero, "PlayerSubtitles");

    auto* dogLines = LineText(*canvas, "DogSubtitles", Color::FromHex(0x2e1f5e))
                         ->gameObject()
                         .AddComponent<DogSubtitlesController>();
    dogLines->theCanvas = canvas;
    dogLines->tuning = dog;
    // The dog has no array of lines: one text for the bark and one for the meow serve however many
    // clips there are.
    dogLines->viruvSubtitleText = LocalizationManager::Lookup("sub_woof");
    dogLines->catSubtitleText = LocalizationManager::Lookup("sub_meow");
    build.dogSubtitles = dogLines;
}

std::vector<std::string> CheckRunSubtitles(const RunBuild& b) {
    SceneValidator v;
    v.Need(b.heroSubtitles != nullptr, "PlayerSubtitles", "PlayerSubtitlesController",
           "is missing");
    v.Need(b.dogSubtitles != nullptr, "DogSubtitles", "DogSubtitlesController", "is missing");
    // A missing controller has been reported above, so its details are skipped rather than read
    // through a null pointer.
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
