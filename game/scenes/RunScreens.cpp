/*
 * Builds the run's user interface as children of one canvas and stores the pieces in the fields of
 * the GUI manager, which shows, hides and fills them during play. BuildRunScreens is the entry: it
 * makes the button handlers, lets a short-lived builder create the screens in drawing order, then
 * connects the run controller's signals and hands it the object pools. Most menus start hidden,
 * and only a few parts of the build look at the run's state. HandEnemiesToTheScreens is a separate
 * step that passes on the enemy links. The canvas, the record and the pools must exist before the
 * main call.
 */
#include "game/scenes/RunScreens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/audio/RunLines.h"
#include "game/enemies/EnemyCues.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreAddParticlesController.h"
#include "game/run/ScoreManager.h"
#include "game/run/ScoreNotificationsManager.h"
#include "game/scenes/SceneTable.h"
#include "game/scenes/ScreenLook.h"
#include "game/screens/GUIButtons.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "game/ui/LocalizedText.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ObjectPooler.h"
#include "game/world/PixelVFXGenerator.h"

namespace velkor {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

using namespace screenlook;

// The sheet holds the notice plates and icons, the score sparks, and the meet-enemy portraits and
// strips. The builder loads it once, when it is constructed.
constexpr const char* kHudSheet = "Art/UI/hud";

// One line per level from 2: what the apartment gains at that level, shown when it is reached
// (keys "unlock_2" to "unlock_29").
constexpr int kFirstUnlock = 2;
// The range is inclusive, so levels 2 to 29 give 28 labels. Raising it needs an "unlock_" key for
// each added level in the language files.
constexpr int kLastUnlock = 29;

// The dead menu's puns: keys "pun_1" to "pun_6".
constexpr int kPuns = 6;

// Each boost's name and line are the keys `name` and `name` + "_line".
struct BoostText {
    // Used only to compose object names such as "OfferTRIPLE JUMP" or "BuyTRIPLE JUMP". The player
    // never reads it, so it needs no translation.
    const char* name;
    // Does two jobs: it is the sprite's name on the sheet and also the text key of the boost's
    // displayed name. Renaming one therefore means renaming the other.
    const char* icon;
};
// The order is a contract. The dead menu's offers and active marks, the boosts menu's buttons,
// handlers and marks, and the bought menu's labels are matched to these rows by index alone.
// Several of those loops run to a literal 5, so a new boost needs a new row here, a new entry in
// each parallel array and a higher loop bound.
constexpr BoostText kBoosts[] = {
    {"FLOPPY RESTORE", "boost_floppy_restore"}, {"TRIPLE JUMP", "boost_triple_jump"},
    {"FOUR FLOPPIES", "boost_four_floppies"},   {"START WITH A FRIEND", "boost_friend_start"},
    {"MORE DASHES", "boost_more_dash"},
};
// Builds the key of the boost's description from its icon name: "boost_triple_jump" becomes
// "boost_triple_jump_line".
std::string LineKey(const BoostText& b) {
    return std::string(b.icon) + "_line";
}

// The meet-enemy cards by card index: the portrait on the sheet and the caption's key.
struct MeetText {
    // Goes between "Meet" and "Sprite" or "String" in object names, as in "MeetZededSprite". The
    // visible caption comes from the caption key instead.
    const char* name;
    const char* portrait;
    const char* caption;
};
// The row order must match the two pointer arrays that receive the results, the captions in Labels
// and the portraits in MeetCards. Both loops take their length from this table, so a row added
// here without a pointer in both arrays would read past their ends.
constexpr MeetText kMeetEnemies[] = {
    {"Zeded", "portrait_zeded", "meet_zeded"},
    {"Hammer", "portrait_hammer", "meet_hammer"},
    {"Hack", "portrait_hack", "meet_hack"},
    {"Mike", "portrait_mike", "meet_mike"},
    {"Cyberghost", "portrait_cyberghost", "meet_cyberghost"},
    {"Prism", "portrait_prism", "meet_prism"},
    {"EvilZudiz", "portrait_evil_zudiz", "meet_evil_zudiz"},
};

// The friends' power names by friend kind: keys "friend_power_0" to "friend_power_2".
constexpr int kFriendPowers = 3;

// Creates the widgets and fills the GUI manager's fields as it goes. It lives only for the one
// call to Build, so listeners it registers must hold the long-lived objects themselves and never
// the builder.
class ScreensBuilder {
  public:
    // The canvas must already exist, because its transform becomes the parent of the top-level
    // screens. BuildRunScreens tests for that before it constructs the builder.
    ScreensBuilder(RunBuild& build, GUIManager& gui, GUIButtons& buttons)
        : build_(build), gui_(gui), buttons_(buttons), root_(build.canvas->transform()) {}

    // The order matters twice. Later siblings draw in front, so the blocker covers the HUD and
    // dead menu but stays behind the start menu and pop-ups. Some steps also read fields set by
    // earlier ones: Notices needs the notification layer and score block from Hud, and
    // ScreenshotLists needs the pause button from Hud and the share and next buttons from
    // DeadMenu.
    void Build() {
        Labels();
        Hud();
        Notices();
        DeathNotice();
        PauseMenu();
        Countdown();
        MeetCards();
        DeadMenu();
        Blocker();
        StartMenu();
        PopUps();
        Loading();
        ScreenshotLists();
    }

  private:
    using Obj = engine::Ref<GameObject>;

    // Every button of the canvas goes through the run buttons' handlers.
    void OnClick(engine::Button* b, void (GUIButtons::*handler)()) {
        // The listener is bound to the GUIButtons component, which stays on the canvas after the
        // builder is gone.
        b->onClick.AddListener(&buttons_, handler);
    }
    // Makes a button that does nothing but close the given pop-up, for cases with no handler of
    // their own. The lambda copies two references instead of capturing this, since the builder is
    // destroyed long before the first click. It tests the handler object when clicked and does
    // nothing if that is gone.
    void OnClickHide(engine::Button* b, const engine::Ref<GameObject>& popUp) {
        engine::Ref<GUIButtons> buttons = &buttons_;
        engine::Ref<GameObject> menu = popUp;
        b->onClick.AddListener([buttons, menu] {
            if (buttons) buttons->HideGenericPopUp(menu.get());
        });
    }

    // Creates the texts that serve as word sources: the GUI manager and the score manager get
    // references to them, so lines put together during play, such as a score with its number, can
    // use the chosen language.
    void Labels() {
        // Active, so each label is looked up; its texts are never drawn.
        GameObject* held = Ui::Full(root_, "Labels");
        Transform& h = held->transform();
        gui_.bestScoreTextString = Ui::Held(h, "BestScoreTextString", "best_score");
        gui_.deadMenuScoreString = Ui::Held(h, "DeadMenuScoreString", "score");
        gui_.deadMenuHiScoreString = Ui::Held(h, "DeadMenuHiScoreString", "high_score");
        gui_.deadMenuPixelsCollectedString =
            Ui::Held(h, "DeadMenuPixelsCollectedString", "pixels_collected");
        gui_.deadMenuDistanceString = Ui::Held(h, "DeadMenuDistanceString", "distance");
        gui_.deadMenuMetersString = Ui::Held(h, "DeadMenuMetersString", "meters_short");
        gui_.deadMenuPixelsString = Ui::Held(h, "DeadMenuPixelsString", "pixels");
        gui_.objDoneText = Ui::Held(h, "ObjDoneText", "mission_done");
        gui_.objPixelsText = Ui::Held(h, "ObjPixelsText", "xp");
        // Each of the three mission slots gets a title source, the LocalizedText on the same
        // object, and a line for a slot without a mission. Keys count from 1 while slots count
        // from 0, so slot 0 uses "no_missions_1". The title starts with an empty key because the
        // mission is not known yet.
        for (size_t i = 0; i < 3; ++i) {
            // The mission titles: the dead menu gives each its mission's key.
            engine::Text* title = Ui::Held(h, "ObjTextString" + std::to_string(i), "");
            gui_.objTextStrings[i] = title;
            gui_.objLocalizedTextItems[i] = title->gameObject().AddComponent<LocalizedText>();
            gui_.objCompletedLocalizedStrings[i] =
                Ui::Held(h, "ObjCompletedString" + std::to_string(i),
                         "no_missions_" + std::to_string(i + 1));
        }
        gui_.distanceRanNotificationString =
            Ui::Held(h, "DistanceRanNotificationString", "meters_short");
        // Same order as kMeetEnemies. The pointers let one loop fill seven separately named
        // fields.
        engine::Ref<engine::Text>* captions[] = {
            &gui_.meetZededString,      &gui_.meetHammerString, &gui_.meetHackString,
            &gui_.meetMikeString,       &gui_.meetCyberghostString, &gui_.meetPrismString,
            &gui_.meetEvilZudizString,
        };
        for (size_t i = 0; i < std::size(kMeetEnemies); ++i)
            *captions[i] = Ui::Held(h, std::string("Meet") + kMeetEnemies[i].name + "String",
                                    kMeetEnemies[i].caption);
        // Without a score manager these two sources are not created at all, and the rest of the
        // labels are unaffected.
        if (ScoreManager* score = build_.score) {
            score->scoreTextString = Ui::Held(h, "ScoreTextString", "score");
            score->moneyTextString = Ui::Held(h, "MoneyTextString", "pixels");
        }
    }

    // Builds what stays on screen during play: the score block, the pause button and the empty
    // layer for notices. The block and the button start hidden, while the notice layer is active
    // and hides its children one by one.
    void Hud() {
        // The score block, top left.
        GameObject* block = Ui::Node(root_, "CurrentScore", {0, 0}, {180, 40}, false);
        auto& rt = engine::RectTransform::Of(*block);
        // Anchor and pivot are both the top left corner, so the position is a plain margin: 8
        // units in from the left and 6 down from the top, whatever the screen's shape.
        rt.SetAnchorsAndPivot({0, 1});
        rt.SetAnchoredPosition({8, -6});
        Transform& b = block->transform();
        // The block's two lines share its 40 units of height without touching. This one is centred
        // at 10 and 18 high, so it spans 1 to 19; the pixel line below is centred at -9 and spans
        // -18 to 0. The starting text is written directly and not looked up by key.
        engine::Text* score = Ui::Written(b, "ScoreText", "SCORE: 0", 16, kCream, {0, 10},
                                          {180, 18}, TextAnchor::MiddleLeft);
        score->gameObject().AddComponent<engine::Shadow>()->effectColor = kMagenta;
        GameObject* money = Ui::Node(b, "CurrentScoreMoney", {0, -9}, {180, 18});
        ui_.Icon(money->transform(), "PixelIcon", ui_.pixels ? ui_.pixels->Find("pixel_icon") : nullptr,
                 {-84, 0});
        engine::Text* moneyText = Ui::Written(money->transform(), "MoneyText", "PIXELS: 0", 16,
                                              kGold, {10, 0}, {160, 18}, TextAnchor::MiddleLeft);
        moneyText->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
        gui_.currentScore = block;
        gui_.currentScoreMoney = money;
        // Placed at -26 with a height of 14, it spans -33 to -19 and so hangs just under the pixel
        // line, which ends at -18. Both can be shown together.
        gui_.currentScoreHardcoreIndicator =
            &Ui::Label(b, "HardcoreIndicator", "mode_hardcore", 12, kRed, {0, -26}, {180, 14},
                       TextAnchor::MiddleLeft)
                 ->gameObject();
        // Sits at -9, the same height as the pixel line, so the two cannot be read at once.
        // Whoever shows this one has to hide currentScoreMoney.
        gui_.currentScoreRageIndicator = &Ui::Label(b, "RageIndicator", "mode_rage", 12, kLava,
                                                    {0, -9}, {180, 14}, TextAnchor::MiddleLeft)
                                              ->gameObject();
        gui_.currentScoreHardcoreIndicator->SetActive(false);
        gui_.currentScoreRageIndicator->SetActive(false);
        // The score manager writes the numbers into these two texts itself. When it is missing the
        // block is still built and keeps its starting texts.
        if (ScoreManager* s = build_.score) {
            s->scoreText = score;
            s->moneyText = moneyText;
        }

        // The pause button, top right.
        engine::Button* pause =
            Ui::Button(root_, "PauseButton", "", {0, 0}, {26, 26}, kCyan, false);
        // The button is made with an empty label and the mark is set on its text afterwards,
        // because the label argument is a language key and this sign is the same in each language.
        if (auto* mark = pause->GetComponentInChildren<engine::Text>(true)) mark->text = "II";
        auto& prt = engine::RectTransform::Of(pause->gameObject());
        // The same corner trick as for the score block, mirrored: with anchor and pivot at the top
        // right, both offsets are negative to move inwards.
        prt.SetAnchorsAndPivot({1, 1});
        prt.SetAnchoredPosition({-8, -8});
        OnClick(pause, &GUIButtons::PauseButton);
        gui_.pauseButton = &pause->gameObject();

        // The run notices come with their own presenter; this is where they will live.
        gui_.notifications = Ui::Full(root_, "Notifications");
    }

    // Builds the large death title and two tips, all hidden. The tips share one position, 56 units
    // above the centre, so showing one should go with hiding the other. The title stands clear of
    // them at 96.
    void DeathNotice() {
        gui_.deadText = &Ui::Title(root_, "DeadText", "system_failure", 32, {0, 96})->gameObject();
        gui_.deadText->SetActive(false);
        gui_.doubleJumpTutorial =
            Ui::Panel(root_, "DoubleJumpTutorial", {0, 56}, {300, 22}, kMint, false);
        Ui::Label(gui_.doubleJumpTutorial->transform(), "Text", "tip_double_jump", 12, kMint,
                  {0, 0}, {300, 22});
        gui_.friendsTutorial = Ui::Panel(root_, "FriendsTutorial", {0, 56}, {300, 22}, kMint, false);
        Ui::Label(gui_.friendsTutorial->transform(), "Text", "tip_friends_power", 12, kMint, {0, 0},
                  {300, 22});
    }

    // A notice over the play field: a plate stretched to its width, an icon and a line. Hidden.
    // The plate fits the line as the chosen language writes it (a glyph is 8 units wide).
    GameObject* Notice(Transform& parent, const std::string& name, const char* icon,
                       const std::string& key, Color c, float y, engine::Text** line = nullptr) {
        // An empty key marks a line whose text is set during play, so a sample string is measured
        // in its place. "100 M" has 5 glyphs, which gives 8 * 5 + 56 = 96 units. The width is
        // worked out once, at build time, and does not follow later changes to the text or the
        // language.
        const std::string words = key.empty() ? "100 M" : LocalizationManager::Lookup(key);
        const float width = 8.0f * static_cast<float>(Glyphs(words)) + 56;
        GameObject* g = Ui::Node(parent, name, {0, y}, {width, 24}, false);
        Transform& t = g->transform();
        // The size is set after the icon is made, replacing the size it was created with, so one
        // plate picture serves notices of different widths.
        ui_.Icon(t, "Plate", hud_ ? hud_->Find("notice_plate") : nullptr, {0, 0})
            ->rectTransform()
            .sizeDelta = {width, 24};
        // The 56 extra units are shared out here. On a 96 wide plate, which spans -48 to 48, the
        // icon is centred at -32, and the text, centred at 10 and 60 wide, spans -20 to 40. That
        // leaves 8 units free on the right.
        ui_.Icon(t, "Icon", hud_ ? hud_->Find(icon) : nullptr, {-width / 2 + 16, 0});
        engine::Text* label = Ui::Label(t, "Text", key, 16, c, {10, 0}, {width - 36, 20});
        label->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
        // The return value is the whole plate, which is what gets shown and hidden. A caller that
        // also has to change the words passes a pointer to receive the text.
        if (line) *line = label;
        return g;
    }

    // Creates the messages that appear over play, as children of the notification layer. The three
    // level notices share height 96, the distance notice sits below them at 66 and the best-score
    // notice above at 126. With plates 24 high, the 30 units between rows leave a gap of 6.
    void Notices() {
        Transform& n = gui_.notifications->transform();
        gui_.bonusLevelStartNotification =
            Notice(n, "BonusLevelStartNotification", "icon_bonus", "bonus_level", kGold, 96);
        gui_.bonusLevelCollectPixels =
            Notice(n, "BonusLevelCollectPixels", "icon_bonus", "bonus_collect_pixels", kGold, 96);
        gui_.lavaFloorStartNotification =
            Notice(n, "LavaFloorStartNotification", "icon_lava", "lava_floor", kLava, 96);
        // A plain local pointer is needed because Notice fills an engine::Text*, and the result is
        // then stored in the GUI manager's field.
        engine::Text* distance = nullptr;
        gui_.distanceRanNotification =
            Notice(n, "DistanceRanNotification", "icon_distance", "", kMint, 66, &distance);
        gui_.distanceRanNotificationText = distance;
        gui_.newHighscoreText =
            Notice(n, "NewHighscoreText", "icon_best", "new_best_score", kPink, 126);

        // The active powerup's label, under the powerup bar.
        struct PowerupLabel {
            engine::Ref<GameObject>* field;
            const char* name;
            const char* key;
        };
        // Ties each field to its object name and text key, so a label cannot be wired to another
        // powerup's field by position. The four labels share one place, so only one can be read at
        // a time.
        const PowerupLabel powerups[] = {
            {&gui_.freezeEnemiesText, "FREEZE!", "powerup_freeze"},
            {&gui_.dogShieldText, "DOG SHIELD!", "powerup_dog_shield"},
            {&gui_.moneyMagnetText, "PIXEL MAGNET!", "powerup_pixel_magnet"},
            {&gui_.tripleBulletsText, "TRIPLE SHOTS!", "powerup_triple_shots"},
        };
        for (const auto& [field, label, key] : powerups) {
            engine::Text* t =
                Ui::Label(n, "Powerup" + std::string(label), key, 12, kCyan, {0, 130}, {200, 14});
            t->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
            t->gameObject().SetActive(false);
            *field = &t->gameObject();
        }

        // The hints, one line each so two at once stay readable.
        gui_.watchYourFloppiesText =
            Notice(n, "WatchYourFloppiesText", "icon_floppy", "hint_no_floppies", kCream, -40);
        gui_.kittText = Notice(n, "KittText", "icon_car", "hint_car", kCream, -68);
        gui_.shakePhoneText =
            Notice(n, "ShakePhoneText", "icon_phone", "hint_shake_phone", kMint, -96);

        // The index is the friend kind and must stay so: kind 0 gets the key "friend_power_0" and
        // the first place in the list. Adding a kind means adding its key and raising
        // kFriendPowers.
        for (int k = 0; k < kFriendPowers; ++k) {
            engine::Text* t = Ui::Title(n, "FriendPowerName" + std::to_string(k),
                                        "friend_power_" + std::to_string(k), 32, {0, 40}, kCyan);
            t->color = kMint;
            t->gameObject().SetActive(false);
            gui_.friendsPowersNames.emplace_back(&t->gameObject());
        }

        // The now-playing title, bottom left.
        engine::Text* song = Ui::Label(n, "SongNameText", "", 12, kPink, {0, 0}, {240, 14},
                                       TextAnchor::MiddleLeft);
        auto& srt = song->rectTransform();
        // Anchor and pivot at the bottom left corner make the position a margin of 8 units from
        // the side and 6 from the bottom.
        srt.SetAnchorsAndPivot({0, 0});
        srt.SetAnchoredPosition({8, 6});
        song->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
        gui_.songNameText = song;
        // The running tracks' own titles, in the music's order, as the language files write them.
        for (const lines::Track& track : lines::kRunningTracks)
            gui_.songNames.push_back(LocalizationManager::Lookup(lines::KeyOf(track)));

        // Parented to the score block rather than the notification layer, so the bursts move and
        // hide with the score. Hud must have set currentScore by now.
        ScoreParticles(gui_.currentScore->transform());
    }

    // Three burst slots over the score line; each hides itself after its time and frees its slot.
    void ScoreParticles(Transform& block) {
        // Slot number i picks the field, the sprite "score_spark_" plus i, and the number the
        // controller reports for itself. The three must agree, or a finished burst would free the
        // wrong slot.
        engine::Ref<GameObject>* slots[] = {&gui_.scoreParticles0, &gui_.scoreParticles1,
                                            &gui_.scoreParticles2};
        for (int i = 0; i < 3; ++i) {
            GameObject* g = Ui::Node(block, "ScoreParticles" + std::to_string(i), {-40, 10}, {0, 0});
            auto* sparks = g->AddComponent<ScoreSparks>();
            // Eight sparks start stacked at the slot's centre. The ScoreSparks component gets the
            // list of them, since it is the one that moves them.
            for (int k = 0; k < 8; ++k) {
                engine::Image* spark =
                    ui_.Icon(g->transform(), "Spark" + std::to_string(k),
                             hud_ ? hud_->Find("score_spark_" + std::to_string(i)) : nullptr, {0, 0});
                sparks->sparks.emplace_back(spark);
            }
            auto* slot = g->AddComponent<ScoreAddParticlesController>();
            slot->whichParticleObject = i;
            // The slot's time is taken from the sparks' own life, so changing that default keeps
            // the two in step and the burst is not cut short or left waiting.
            slot->timeToFire = sparks->life;
            // Hidden only after both components have been added and given their values, so the
            // first time the slot is shown it is ready to run.
            g->SetActive(false);
            *slots[i] = g;
        }
    }

    // The meet cards over the play field, with the dim behind them; they stop the game, so they
    // come above the HUD and the pause menu.
    void MeetCards() {
        engine::Image* dim = Ui::Fill(root_, "TouchBlockerEnemies", Color::FromHex(0x0b0a1f, 0.5f),
                                      {0, 0}, {0, 0});
        // Negative insets push the dim out past the canvas edges, by 320 units at the sides and
        // 180 at the top and bottom. On a 640 by 360 canvas that comes to 1280 by 720, the size
        // the dead menu's dim is given directly.
        dim->rectTransform().Stretch(-320, -180, -320, -180);
        // Lets the dim catch touches, so the controls behind a card do not react while it is up.
        dim->raycastTarget = true;
        dim->gameObject().SetActive(false);
        gui_.touchBlockerEnemies = &dim->gameObject();

        // Each strip moves along x inside a holder that keeps its height on screen.
        GameObject* portraitRow = Ui::Node(root_, "MeetPortraitRow", {0, 30}, {640, 114});
        GameObject* strip = Ui::Node(portraitRow->transform(), "MeetBgSprite", {0, 0}, {640, 114}, false);
        Transform& p = strip->transform();
        ui_.Icon(p, "Strip", hud_ ? hud_->Find("meet_portrait_strip") : nullptr, {0, 0})
            ->rectTransform()
            .sizeDelta = {640, 114};
        Ui::Title(p, "Header", "new_enemy", 24, {-200, 0}, kMagenta);
        Ui::Title(p, "Header2", "new_enemy", 24, {200, 0}, kMagenta);
        // Same order as kMeetEnemies, and therefore as the captions filled in Labels. A mismatch
        // would show one enemy's face over another's line.
        engine::Ref<GameObject>* portraits[] = {
            &gui_.meetZededSprite,      &gui_.meetHammerSprite, &gui_.meetHackSprite,
            &gui_.meetMikeSprite,       &gui_.meetCyberghostSprite, &gui_.meetPrismSprite,
            &gui_.meetEvilZudizSprite,
        };
        for (size_t i = 0; i < std::size(kMeetEnemies); ++i) {
            engine::Image* face = ui_.Icon(p, std::string("Meet") + kMeetEnemies[i].name + "Sprite",
                                           hud_ ? hud_->Find(kMeetEnemies[i].portrait) : nullptr,
                                           {0, 0});
            // The portraits lie on top of each other in the middle of the strip, so exactly one
            // may be shown at a time. They all start hidden.
            face->gameObject().SetActive(false);
            *portraits[i] = &face->gameObject();
        }
        gui_.meetBgSprite = strip;

        GameObject* captionRow = Ui::Node(root_, "MeetCaptionRow", {0, -46}, {640, 29});
        GameObject* caption = Ui::Node(captionRow->transform(), "MeetBgText", {0, 0}, {640, 29}, false);
        ui_.Icon(caption->transform(), "Strip", hud_ ? hud_->Find("meet_caption_strip") : nullptr,
                 {0, 0})
            ->rectTransform()
            .sizeDelta = {640, 29};
        // One text serves all the enemies. It starts empty and is meant to be filled from the
        // caption sources made in Labels.
        engine::Text* line = Ui::Label(caption->transform(), "MeetEnemyText", "", 16, kCream,
                                       {0, 0}, {620, 20});
        line->gameObject().AddComponent<engine::Shadow>()->effectColor = kMagenta;
        gui_.meetEnemyText = line;
        gui_.meetBgText = caption;

        // The friends' cards are made with the friends; they go in front of the dim.
        for (GameObject* card : build_.meetFriendCards) {
            if (!card) continue;
            // The cards were added to the canvas before this dim, so without the move they would
            // be drawn behind it. Screens built after this step, such as the dead menu, still come
            // in front of them.
            card->transform().SetAsLastSibling();
            gui_.meetFriendScreens.emplace_back(card);
        }
    }

    // The share picture leaves out the buttons and carries the game's name instead.
    void ScreenshotLists() {
        for (const engine::Ref<GameObject>* o :
             {&gui_.deadScreenShareButton, &gui_.deadScreenNextButton, &gui_.pauseButton})
            gui_.stuffToDisableForScreenshot.push_back(*o);
        engine::Text* mark =
            Ui::Label(root_, "ShareWatermark", "share_watermark", 12, kPink, {0, -150}, {400, 14});
        mark->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
        mark->gameObject().SetActive(false);
        gui_.stuffToEnableForScreenshot.emplace_back(&mark->gameObject());
    }

    // Three mission lines with bullets; `texts` and `bullets` receive them.
    void MissionList(Transform& parent, float top, GUIManager::ThreeTexts& texts,
                     GUIManager::Three& bullets, const std::string& prefix) {
        for (size_t i = 0; i < 3; ++i) {
            // Lines are 16 units apart going down. The pause menu passes 8 and gets 8, -8 and -24;
            // the start menu passes 16 and gets 16, 0 and -16. The bullet ends at -120 and the
            // text starts at -116, so 4 units separate them.
            float y = top - 16.0f * static_cast<float>(i);
            engine::Image* bullet = Ui::Fill(parent, prefix + "Bullet" + std::to_string(i), kCyan,
                                             {-122, y}, {4, 4});
            bullet->gameObject().SetActive(false);
            bullets[i] = &bullet->gameObject();
            // As wide as the panel allows: the longest titles run to 45 characters.
            texts[i] = Ui::Label(parent, prefix + "Text" + std::to_string(i), "", 12, kCream,
                                 {20, y}, {272, 14}, TextAnchor::MiddleLeft);
        }
    }

    // The panel and its parts are made together and only the panel is hidden, so showing it brings
    // up the whole menu. Header, mission list and buttons are also stored one by one, which lets
    // the GUI manager switch them separately.
    void PauseMenu() {
        GameObject* menu = Ui::Panel(root_, "PauseMenu", {0, 0}, {320, 190}, kCyan, false);
        Transform& m = menu->transform();
        gui_.pauseMenu = menu;
        gui_.pauseHeader = &Ui::Title(m, "PauseHeader", "paused", 32, {0, 60}, kCyan)->gameObject();
        GameObject* quests = Ui::Node(m, "QuestsPause", {0, 0}, {260, 60});
        gui_.questsPause = quests;
        Ui::Label(quests->transform(), "Header", "missions", 12, kCyan, {0, 26}, {260, 14});
        MissionList(quests->transform(), 8, gui_.questTextsPause, gui_.questBulletsPause, "Quest");

        engine::Button* resume =
            Ui::Button(m, "ResumeButton", "resume", {-88, -70}, {80, 24}, kMint);
        engine::Button* restart =
            Ui::Button(m, "RestartButton", "restart", {0, -70}, {80, 24}, kGold);
        engine::Button* home =
            Ui::Button(m, "QuitToMenuButton", "apartment", {88, -70}, {80, 24}, kMagenta);
        OnClick(resume, &GUIButtons::PauseMenuResumeButton);
        OnClick(restart, &GUIButtons::PauseMenuRestartButton);
        OnClick(home, &GUIButtons::PauseMenuGoToApartmentButton);
        gui_.pauseMenuResumeButton = &resume->gameObject();
        gui_.pauseMenuRestartButton = &restart->gameObject();
        gui_.pauseMenuQuitToMenuButton = &home->gameObject();
    }

    // The small panel for the wait before play goes on. The number is a separate text with a
    // starting value, so it can be rewritten each step without touching the line above it.
    void Countdown() {
        GameObject* menu = Ui::Panel(root_, "ResumeMenu", {0, 0}, {120, 84}, kGold, false);
        Ui::Label(menu->transform(), "GetReady", "get_ready", 12, kCyan, {0, 26}, {120, 14});
        engine::Text* count =
            Ui::Written(menu->transform(), "ResumeCountdown", "3", 32, kGold, {0, -8}, {120, 40});
        count->gameObject().AddComponent<engine::Shadow>()->effectColor = kMagenta;
        gui_.resumeMenu = menu;
        gui_.resumeCountdown = count;
    }

    // Builds the screen after a death as one panel with three stages laid over each other:
    // results, missions and the next run. The results stage is active inside the hidden menu,
    // while the other two start hidden and are switched on in turn.
    void DeadMenu() {
        GameObject* menu = Ui::Full(root_, "DeadMenu", false);
        Transform& d = menu->transform();
        gui_.deadMenu = menu;
        // Larger than the panel so that it darkens the whole view, and set to catch touches so
        // that nothing behind the dead menu can be pressed.
        Ui::Fill(d, "Dim", Color::FromHex(0x0b0a1f, 0.55f), {0, 0}, {1280, 720})->raycastTarget = true;
        GameObject* panel = Ui::Panel(d, "DeadPanel", {0, -4}, {400, 276}, kMagenta);
        Transform& p = panel->transform();

        GameObject* header = Ui::Node(p, "DeadMenuHeader", {0, 110}, {400, 50});
        gui_.deadMenuHeader = header;
        Ui::Title(header->transform(), "Title", "game_over", 32, {0, 6});
        // All six puns lie in the same place and start hidden, so one is picked by showing it.
        // Object names and list positions count from 0 while keys count from 1: entry 0 shows
        // "pun_1".
        for (int i = 0; i < kPuns; ++i) {
            engine::Text* pun =
                Ui::Label(p, "Pun" + std::to_string(i), "pun_" + std::to_string(i + 1), 14, kPink,
                          {0, 84}, {400, 16});
            pun->gameObject().SetActive(false);
            gui_.deadPuns.emplace_back(&pun->gameObject());
        }
        // The two mode marks share one corner of the panel. A run has one mode, so at most one of
        // them is shown.
        gui_.deadScreenHardcoreIndicator =
            &Ui::Label(p, "HardcoreIndicator", "mode_hardcore", 12, kRed, {-150, 126}, {90, 14})
                 ->gameObject();
        gui_.deadScreenRageIndicator =
            &Ui::Label(p, "RageIndicator", "mode_rage", 12, kLava, {-150, 126}, {90, 14})
                 ->gameObject();
        gui_.deadScreenHardcoreIndicator->SetActive(false);
        gui_.deadScreenRageIndicator->SetActive(false);

        StageOne(p);
        StageTwo(p);
        StageThree(p);
    }

    void StageOne(Transform& p) {
        GameObject* stats = Ui::Node(p, "DeadScreenStats", {0, -6}, {380, 150});
        Transform& s = stats->transform();
        gui_.deadScreenStats = stats;
        gui_.finalScoreText = Ui::Label(s, "FinalScoreText", "", 24, kGold, {0, 52}, {380, 28});
        gui_.finalScoreText->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
        gui_.highScoreText = Ui::Label(s, "HighScoreText", "", 16, kCream, {0, 24}, {380, 18});
        // Lies on the same line as the high score, off to the right at 132, so the mark can be
        // filled in without moving the centred text.
        gui_.newHighScoreDeadMenuText =
            Ui::Label(s, "NewHighScoreText", "", 16, kMagenta, {132, 24}, {60, 18});
        gui_.newHighScoreDeadMenuText->gameObject().AddComponent<engine::Shadow>()->effectColor =
            kCream;
        Ui::Fill(s, "Rule", kSlate, {0, 6}, {300, 1});
        GameObject* money = Ui::Node(s, "DeadScreenMoneyText", {0, -12}, {380, 18});
        gui_.deadScreenMoneyText = money;
        gui_.finalMoneyText =
            Ui::Label(money->transform(), "FinalMoneyText", "", 16, kGold, {0, 0}, {380, 18});
        gui_.distanceRanText = Ui::Label(s, "DistanceRanText", "", 16, kCyan, {0, -34}, {380, 18});

        // These two buttons hang from the panel and not from the stats node, and start hidden.
        // They can thus appear later than the numbers, and they do not vanish with the stats, so
        // they have to be hidden separately.
        engine::Button* share =
            Ui::Button(p, "ShareButton", "share", {-70, -112}, {100, 26}, kCyan, false);
        engine::Button* next =
            Ui::Button(p, "NextButton", "next", {70, -112}, {100, 26}, kMint, false);
        OnClick(share, &GUIButtons::DeadMenuShareAScreenshot);
        OnClick(next, &GUIButtons::DeadMenuStatsNextButton);
        gui_.deadScreenShareButton = &share->gameObject();
        gui_.deadScreenNextButton = &next->gameObject();
    }

    // Builds the mission stage: three rows on the left, the level column on the right, and a
    // message for when no missions are left.
    void StageTwo(Transform& p) {
        GameObject* objectives = Ui::Node(p, "DeadScreenObjectives", {0, 0}, {400, 276}, false);
        Transform& o = objectives->transform();
        gui_.deadScreenObjectives = objectives;
        Ui::Title(o, "Header", "missions", 24, {-40, 112}, kCyan);
        gui_.currentPixelsText =
            Ui::Label(o, "CurrentPixelsText", "", 12, kGold, {130, 112}, {120, 14});

        for (size_t i = 0; i < 3; ++i) {
            // Rows step down by 54 units from 68, giving 68, 14 and -40. With backs 46 high that
            // leaves 8 units between them.
            float y = 68 - 54.0f * static_cast<float>(i);
            GameObject* row = Ui::Node(o, "QuestRow" + std::to_string(i), {-40, y}, {300, 48}, false);
            Transform& r = row->transform();
            gui_.questDisplayBars[i] = row;
            Ui::Fill(r, "Back", kDusk, {0, 0}, {300, 46});
            gui_.questTextsDead[i] =
                Ui::Label(r, "Title", "", 12, kCream, {0, 11}, {280, 14}, TextAnchor::MiddleLeft);
            gui_.questProgressTextsDead[i] =
                Ui::Label(r, "Progress", "", 12, kGold, {70, 11}, {130, 14}, TextAnchor::MiddleRight);
            gui_.questProgressBarsDead[i] = Ui::Bar(r, "ProgressBar", {0, -8}, {270, 6}, kNight, kCyan);
            // Has the same place and size as the progress bar and is made after it, so showing it
            // covers the bar in the colour for a finished mission.
            engine::Image* done = Ui::Fill(r, "Completed", kMint, {0, -8}, {270, 6});
            done->gameObject().SetActive(false);
            gui_.questCompletedDisplayBars[i] = &done->gameObject();
            engine::Image* star = ui_.Icon(r, "Rad", ui_.sheetSprite("rad_star"), {-138, 11});
            star->gameObject().SetActive(false);
            gui_.radImages[i] = &star->gameObject();
        }
        // Centred at 14, exactly where the middle row lies, so the rows must be hidden when this
        // message is shown.
        GameObject* none = Ui::Node(o, "NoMoreQuests", {-40, 14}, {300, 60}, false);
        Ui::Label(none->transform(), "Text", "all_missions_done", 16, kMint, {0, 8}, {300, 18});
        Ui::Label(none->transform(), "More", "missions_with_updates", 12, kSteel, {0, -12},
                  {300, 14});
        gui_.noMoreQuests = none;

        // The level column: the badge with the level number, and the experience bar beside it.
        GameObject* lvl = Ui::Node(o, "LevelColumn", {150, 14}, {80, 150});
        Transform& l = lvl->transform();
        Ui::Label(l, "LevelLabel", "level", 12, kCyan, {0, 58}, {80, 14});
        engine::Image* badge = ui_.Icon(l, "CurrentLvlObj", ui_.sheetSprite("level_badge_0"), {0, 26});
        LevelBadgeAnimator(*badge);
        gui_.currentLvlObj = &badge->gameObject();
        gui_.currentLvl =
            Ui::Written(badge->transform(), "CurrentLvl", "1", 16, kGold, {0, 0}, {30, 30});
        Ui::Label(l, "XpLabel", "xp", 12, kCyan, {0, -4}, {80, 14});
        Ui::Fill(l, "XpBack", kNight, {0, -44}, {14, 62});
        engine::Image* bar = Ui::Fill(l, "LvlProgressBar", kGold, {0, -74}, {10, 58});
        // With the pivot at the bottom edge, scaling the height makes the bar grow upwards from a
        // fixed foot. The position is set again after the pivot changes, since it refers to the
        // pivot. The bar then runs from -73 to -15 inside a back that runs from -75 to -13, a
        // margin of 2 at each end.
        bar->rectTransform().pivot = {0.5f, 0};
        bar->rectTransform().SetAnchoredPosition({0, -73});
        // The y scale is the share of the level that is filled, so 0 starts the bar empty. At 0.5
        // the bar is 29 units high and reaches -44, the middle of its back.
        bar->transform().SetLocalScale({1, 0, 1});
        gui_.lvlProgressBar = &bar->gameObject();

        engine::Button* next =
            Ui::Button(p, "NextFinalButton", "next", {120, -112}, {100, 26}, kMint, false);
        OnClick(next, &GUIButtons::DeadMenuObjectivesNextButton);
        gui_.deadScreenNextFinalButton = &next->gameObject();
    }

    // The level number's flash when the level rises: two badge frames on real time.
    void LevelBadgeAnimator(engine::Image& badge) {
        // The controller is shared, so the animator keeps it alive after this function returns.
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->name = "level_badge";
        engine::AnimationClip clip;
        clip.name = "flash";
        // Two frames at 8 per second last an eighth of a second each, so one flash takes a quarter
        // of a second. The clip loops, so it goes on until the animator is switched off again.
        clip.frames = {ui_.sheetSprite("level_badge_1"), ui_.sheetSprite("level_badge_0")};
        clip.frameRate = 8;
        clip.loop = true;
        ctl->states.push_back({"Flash", clip, 1});
        ctl->defaultState = 0;
        auto* a = badge.gameObject().AddComponent<engine::Animator>();
        a->SetController(ctl);
        // Unscaled time keeps the flash running even when the game's own time is slowed or
        // stopped.
        a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        engine::Ref<engine::Image> image = &badge;
        // The animator only delivers a sprite, and this passes it to the UI image. The lambda
        // keeps a checked reference, so a frame that arrives after the image is gone is dropped.
        a->SetSpriteTarget([image](const SpritePtr& s) {
            if (image) image->sprite = s;
        });
        // Starts switched off so the badge stands still. Whoever shows a level rise enables it.
        a->SetEnabled(false);
    }

    // Builds the last stage, with the boost offer on the left, the next run's settings on the
    // right and the ways out below. The two panels are 180 wide and centred at -100 and 100, so
    // they span -190 to -10 and 10 to 190 within the 400 wide dead panel.
    void StageThree(Transform& p) {
        GameObject* final = Ui::Node(p, "DeadScreenFinal", {0, 0}, {400, 276}, false);
        Transform& f = final->transform();
        gui_.deadScreenFinal = final;
        Ui::Title(f, "Header", "another_run", 24, {0, 112}, kCyan);

        // A child of the panel, not of the final stage, so it can be shown without that stage. It
        // sits at the height of the puns, 84, so the two should not be visible together.
        GameObject* pixels = Ui::Node(p, "DeadScreenPixels", {0, 84}, {380, 18}, false);
        gui_.deadScreenPixels = pixels;
        ui_.Icon(pixels->transform(), "PixelIcon", ui_.pixels ? ui_.pixels->Find("pixel_icon") : nullptr,
                 {-60, 0});
        gui_.deadScreenPixelsText =
            Ui::Label(pixels->transform(), "Text", "", 16, kGold, {6, 0}, {120, 18});

        // Left: this dead menu's boost offer, the active boost's mark, the boosts menu.
        GameObject* boosts = Ui::Panel(f, "Boosts", {-100, 4}, {180, 120}, kGold);
        Transform& b = boosts->transform();
        Ui::Label(b, "Header", "boost_next_run", 12, kGold, {0, 50}, {180, 14});
        // The offers are stacked in one place and start hidden. Their position in deadScreenBoosts
        // is the boost's index in kBoosts, which is how a chosen boost finds its card.
        for (size_t i = 0; i < std::size(kBoosts); ++i) {
            GameObject* offer = Ui::Node(b, std::string("Offer") + kBoosts[i].name, {0, 8}, {176, 60}, false);
            Transform& o = offer->transform();
            ui_.Icon(o, "Icon", ui_.sheetSprite(kBoosts[i].icon), {-64, 10}, 2);
            Ui::Label(o, "Name", kBoosts[i].icon, 12, kCream, {16, 18}, {130, 14},
                      TextAnchor::MiddleLeft);
            Ui::Label(o, "Line", LineKey(kBoosts[i]), 12, kSteel, {0, -18}, {176, 14});
            Ui::Label(o, "Price", "boost_price", 12, kGold, {16, 2}, {130, 14},
                      TextAnchor::MiddleLeft);
            gui_.deadScreenBoosts.emplace_back(offer);
        }
        engine::Button* all =
            Ui::Button(b, "AllBoostsButton", "all_boosts", {0, -44}, {110, 22}, kGold);
        OnClick(all, &GUIButtons::DeadMenuAllBoostsButton);
        gui_.deadMenuAllBoostsButton = &all->gameObject();
        // In the order of kBoosts. Each mark has the same place and size as the All Boosts button,
        // so showing a mark calls for hiding that button.
        Obj* marks[] = {&gui_.deadFloppyRegenActiveButton, &gui_.deadTripleJumpActiveButton,
                        &gui_.deadFourFloppiesActiveButton, &gui_.deadFriendStartActiveButton,
                        &gui_.deadMoreDashActiveButton};
        for (size_t i = 0; i < 5; ++i) {
            engine::Text* mark = Ui::Label(b, std::string("Active") + kBoosts[i].name,
                                           "boost_active", 12, kMint, {0, -44}, {110, 22});
            mark->gameObject().SetActive(false);
            *marks[i] = &mark->gameObject();
        }

        // Right: level, mode and world.
        GameObject* run = Ui::Panel(f, "NextRun", {100, 4}, {180, 120}, kCyan);
        Transform& r = run->transform();
        Ui::Label(r, "LevelLabel", "level", 12, kCyan, {-50, 44}, {70, 14});
        gui_.finalCurrentLvlNumber =
            Ui::Written(r, "LevelNumber", "1", 24, kGold, {-50, 24}, {70, 26});
        // The mode and the world are tapped to change the next run's; their texts lie on top.
        OnClick(Ui::Button(r, "ChangeModeButton", "", {40, 28}, {92, 40}, kSlate),
                &GUIButtons::DeadMenuChangeGMButton);
        OnClick(Ui::Button(r, "ChangeWorldButton", "", {0, -22}, {92, 44}, kSlate),
                &GUIButtons::DeadMenuChangeGWButton);
        Ui::Label(r, "ModeLabel", "mode", 12, kCyan, {40, 44}, {90, 14});
        // Three mode texts in one place, in the order normal, hardcore, rage, and all hidden until
        // the current mode is known. Exactly one should be shown.
        Obj* modes[] = {&gui_.deadMenuNormalGMText, &gui_.deadMenuHardcoreGMText,
                        &gui_.deadMenuRageGMText};
        struct ModeName {
            const char* name;
            const char* key;
            Color color;
        };
        const ModeName modeNames[] = {{"NORMAL", "mode_normal", kMint},
                                      {"HARDCORE", "mode_hardcore", kRed},
                                      {"RAGE", "mode_rage", kLava}};
        for (size_t i = 0; i < 3; ++i) {
            engine::Text* t =
                Ui::Label(r, std::string("Mode") + modeNames[i].name, modeNames[i].key, 16,
                          modeNames[i].color, {40, 24}, {90, 18});
            t->gameObject().SetActive(false);
            *modes[i] = &t->gameObject();
        }
        Ui::Label(r, "WorldLabel", "world", 12, kCyan, {0, -2}, {70, 14});
        // Both world pictures lie in the same place and start hidden, and the one for the chosen
        // world is switched on.
        engine::Image* regular = ui_.Icon(r, "RegularWorld", ui_.sheetSprite("world_regular"), {0, -30});
        engine::Image* vapor = ui_.Icon(r, "VaporwaveWorld", ui_.sheetSprite("world_vaporwave"), {0, -30});
        regular->gameObject().SetActive(false);
        vapor->gameObject().SetActive(false);
        gui_.deadMenuRegularGLImage = &regular->gameObject();
        gui_.deadMenuVaporwaveGLImage = &vapor->gameObject();

        // This button hangs from the panel and starts hidden, so it is shown and hidden on its
        // own. The three below belong to the final stage and come and go with it.
        engine::Button* restart =
            Ui::Button(p, "FinalRestartButton", "run_again", {0, -112}, {140, 28}, kMint, false);
        OnClick(restart, &GUIButtons::DeadMenuRestartButton);
        gui_.deadScreenFinalRestartButton = &restart->gameObject();
        // The ways into the hub.
        OnClick(Ui::Button(f, "GoToApartmentButton", "home", {-150, -112}, {84, 26}, kMagenta),
                &GUIButtons::DeadMenuGoToApartmentButton);
        OnClick(Ui::Button(f, "GoToUpgradesButton", "upgrades", {150, -112}, {84, 26}, kGold),
                &GUIButtons::DeadMenuGoToUpgradesButton);
        OnClick(Ui::Button(f, "CustomizeButton", "customize", {100, -80}, {100, 20}, kCyan),
                &GUIButtons::LoadCustomize);
    }

    // Its place in the build order decides what it blocks: screens made earlier, including the
    // dead menu, lie behind it, while the start menu, pop-ups and loading screen stay in front and
    // can still be used.
    void Blocker() {
        engine::Image* dim = MakeTouchBlocker(root_, "TouchBlocker");
        gui_.touchBlocker = &dim->gameObject();
    }

    // Builds the panel shown before a run. The mission list and the rage mode texts use the same
    // area, so the GUI manager shows one set or the other depending on the mode.
    void StartMenu() {
        GameObject* menu = Ui::Panel(root_, "StartMenu", {0, 6}, {320, 230}, kMagenta, false);
        Transform& m = menu->transform();
        gui_.startMenu = menu;
        // The title and the hint are also stored in the build data, so later steps of the scene
        // build can reach them. The title is created with an empty key because its text is set
        // directly on the next line.
        build_.startMenuTitle = Ui::Title(m, "Title", "", 32, {0, 90});
        build_.startMenuTitle->text = "VELKOR";  // the game's name, in every language
        Ui::Label(m, "Tagline", "tagline", 12, kPink, {0, 66}, {300, 14});
        gui_.startMenuHardcoreIndicator =
            &Ui::Label(m, "HardcoreIndicator", "hardcore_mode", 12, kRed, {0, 50}, {300, 14})
                 ->gameObject();
        gui_.startMenuHardcoreIndicator->SetActive(false);
        gui_.bestScoreText = Ui::Label(m, "BestScoreText", "", 16, kGold, {0, 32}, {300, 18});

        gui_.objectivesStartHeader =
            &Ui::Label(m, "ObjectivesStartHeader", "missions", 12, kCyan, {0, 10}, {300, 14})
                 ->gameObject();
        GameObject* list = Ui::Node(m, "ObjectivesStart", {0, -20}, {300, 48}, false);
        gui_.objectivesStart = list;
        MissionList(list->transform(), 16, gui_.questTextsStart, gui_.questBulletsStart, "Quest");

        gui_.startMenuRageHeader =
            &Ui::Label(m, "RageHeader", "rage_mode", 16, kLava, {0, 8}, {300, 18})->gameObject();
        gui_.startMenuRageText =
            &Ui::Label(m, "RageText", "rage_mode_rules", 12, kCream, {0, -12}, {300, 14})
                 ->gameObject();
        gui_.startMenuRageHeader->SetActive(false);
        gui_.startMenuRageText->SetActive(false);

        engine::Button* start = Ui::Button(m, "StartButton", "start", {0, -74}, {120, 28}, kMint);
        OnClick(start, &GUIButtons::PopUpStartMenuStartButton);
        build_.startMenuHint =
            Ui::Label(m, "Hint", "press_return", 12, kSteel, {0, -100}, {300, 14});
    }

    // A framed pop-up, hidden, with its title and a line of text (keys).
    GameObject* PopUp(const std::string& name, const char* title, const char* body, Color frame,
                      Vector2 size = {280, 140}) {
        GameObject* p = Ui::Panel(root_, name, {0, 0}, size, frame, false);
        // Remembered for PopUpButton, which places buttons by the pop-up's height. The map lives
        // only as long as the builder.
        popUpSizes_[p] = size;
        // The title stays inside the frame in every language.
        Ui::Title(p->transform(), "Title", title, 24, {0, size.y / 2 - 22}, frame)
            ->rectTransform()
            .sizeDelta.x = size.x - 8;
        // Null and the empty string both mean no body line. The new-pixels pop-up uses that, as it
        // has two lines of its own to choose from.
        if (body && *body)
            Ui::Label(p->transform(), "Body", body, 12, kCream, {0, size.y / 2 - 50}, {size.x - 20, 14});
        return p;
    }
    // Puts a button in the pop-up's bottom row, with x measured from the centre. The pop-up must
    // come from PopUp: for another object the map lookup would add a zero size and the button
    // would land near the middle.
    engine::Button* PopUpButton(GameObject* p, const std::string& name, const char* label, float x,
                                Color accent, float width = 100) {
        // For a height of 140 this is -70 + 18 = -52. The button is 24 high, so its lower edge is
        // at -64, 6 units above the frame's bottom.
        float y = -popUpSizes_[p].y / 2 + 18;
        return Ui::Button(p->transform(), name, label, {x, y}, {width, 24}, accent);
    }

    // These come after the other menus so that they open in front of them. In each yes-and-no pair
    // the action is on the left and the way back on the right.
    void PopUps() {
        // The pause menu's confirmations.
        GameObject* restart = PopUp("RestartMenu", "restart_title", "restart_body", kGold);
        OnClick(PopUpButton(restart, "YesButton", "restart", -60, kGold),
                &GUIButtons::PopUpRestartMenuRestartButton);
        OnClick(PopUpButton(restart, "NoButton", "back", 60, kCyan),
                &GUIButtons::PopUpRestartMenuCancelButton);
        gui_.restartMenu = restart;
        GameObject* home = PopUp("SafehouseMenu", "go_home_title", "go_home_body", kMagenta);
        OnClick(PopUpButton(home, "YesButton", "go_home", -60, kMagenta),
                &GUIButtons::PopUpSafehouseMenuGoToApartmentButton);
        OnClick(PopUpButton(home, "NoButton", "back", 60, kCyan),
                &GUIButtons::PopUpSafehouseMenuCancelButton);
        gui_.safehouseMenu = home;
        GameObject* quit = PopUp("QuitMenu", "quit_title", "quit_body", kRed);
        OnClick(PopUpButton(quit, "YesButton", "quit", -60, kRed), &GUIButtons::PopUpQuitMenuQuitButton);
        OnClick(PopUpButton(quit, "NoButton", "back", 60, kCyan), &GUIButtons::PopUpQuitMenuCancelButton);
        gui_.quitMenu = quit;

        LevelUpPopUps();
        BoostPopUps();
    }

    // Builds the pop-ups that follow a level rise: the new level itself, a new mode, a new world
    // and new pixels. Each has its own continue handler, so the handlers can lead from one to the
    // next.
    void LevelUpPopUps() {
        GameObject* lvl = PopUp("LvlUpMenu", "level_up_title", "level_up_body", kGold, {300, 150});
        Transform& l = lvl->transform();
        // All the lines lie in one place and start hidden. A level's position in the list is the
        // level minus kFirstUnlock, so level 5 is entry 3.
        for (int level = kFirstUnlock; level <= kLastUnlock; ++level) {
            engine::Text* t =
                Ui::Label(l, "Unlock" + std::to_string(level), "unlock_" + std::to_string(level),
                          16, kMint, {0, 2}, {280, 18});
            t->gameObject().SetActive(false);
            gui_.stuffToUnlock.emplace_back(&t->gameObject());
        }
        engine::Button* cont = PopUpButton(lvl, "ContinueButton", "continue", 64, kMint);
        engine::Button* home = PopUpButton(lvl, "GoHomeButton", "go_home", -64, kMagenta);
        // Centred at 0 and 100 wide, it overlaps the two buttons at 64 and -64. It starts hidden
        // and takes their place, so showing it means hiding both of them.
        engine::Button* toPixels =
            PopUpButton(lvl, "ContinueToNewPixelsButton", "continue", 0, kMint);
        toPixels->gameObject().SetActive(false);
        OnClick(cont, &GUIButtons::PopUpLevelUpContinueButton);
        OnClick(home, &GUIButtons::PopUpLevelUpGoHomeButton);
        OnClick(toPixels, &GUIButtons::PopUpLevelUpContinueToNewPixelsButton);
        gui_.lvlUpMenu = lvl;
        gui_.lvlUpMenuContinueButton = &cont->gameObject();
        gui_.lvlUpMenuGoHomeButton = &home->gameObject();
        gui_.lvlUpMenuContinueToNewPixelsButton = &toPixels->gameObject();

        GameObject* mode = PopUp("NewGameModeMenu", "new_mode_title", "new_mode_body", kRed);
        engine::Text* name = Ui::Label(mode->transform(), "LvlUpNewGameModeName", "", 24, kRed, {0, 0},
                                       {260, 28});
        name->gameObject().AddComponent<engine::Shadow>()->effectColor = kNight;
        gui_.lvlUpNewGameModeName = &name->gameObject();
        // Red then lava, the same colours the hardcore and rage marks have on the other screens.
        // They are given as a list so the mode's name can be tinted when it is filled in.
        gui_.gameModeTypeColors = {kRed, kLava};
        OnClick(PopUpButton(mode, "ContinueButton", "continue", 0, kMint),
                &GUIButtons::PopUpNewGameModeContinueButton);
        gui_.newGameModeMenu = mode;

        GameObject* world = PopUp("NewGameWorldMenu", "new_world_title", "new_world_body", kPink);
        ui_.Icon(world->transform(), "Picture", ui_.sheetSprite("world_vaporwave"), {0, 0});
        OnClick(PopUpButton(world, "ContinueButton", "continue", 0, kMint),
                &GUIButtons::PopUpNewGameWorldContinueButton);
        gui_.newGameWorldMenu = world;

        GameObject* pixels = PopUp("NewPixelsUnlockedMenu", "new_pixels_title", "", kGold);
        Transform& px = pixels->transform();
        // The double and triple lines share one place. The double line starts visible and the
        // triple one hidden, so announcing triple pixels means switching both.
        gui_.doublePixelsUnlocked = &Ui::Label(px, "DoublePixelsUnlocked", "double_pixels_unlocked",
                                               12, kCream, {0, 8}, {260, 14})
                                         ->gameObject();
        gui_.triplePixelsUnlocked = &Ui::Label(px, "TriplePixelsUnlocked", "triple_pixels_unlocked",
                                               12, kCream, {0, 8}, {260, 14})
                                         ->gameObject();
        gui_.triplePixelsUnlocked->SetActive(false);
        OnClick(PopUpButton(pixels, "UpgradesButton", "upgrades", -60, kGold),
                &GUIButtons::PopUpNewPixelsGoToPixelsButton);
        OnClick(PopUpButton(pixels, "ContinueButton", "continue", 60, kMint),
                &GUIButtons::PopUpNewPixelsContinueButton);
        gui_.newPixelsUnlockedMenu = pixels;
    }

    // Builds the boost shop and the pop-ups around it: bought, not enough pixels, the tutorial and
    // the reminders.
    void BoostPopUps() {
        GameObject* menu =
            PopUp("DeadScreenAllBoostsScreen", "boosts_title", "boosts_body", kGold, {340, 220});
        Transform& m = menu->transform();
        Obj* buy[] = {&gui_.bmDeadFloppyRegenButton, &gui_.bmDeadTripleJumpButton,
                      &gui_.bmDeadFourFloppiesButton, &gui_.bmDeadFriendStartButton,
                      &gui_.bmDeadMoreDashButton};
        // Must stay in step with kBoosts and with the button and mark arrays. A swapped entry
        // would make a row show one boost and call the handler of another.
        void (GUIButtons::*kBuy[])() = {&GUIButtons::PopUpBoostsMenuFloppyRegenButton,
                                        &GUIButtons::PopUpBoostsMenuTrippleJumpButton,
                                        &GUIButtons::PopUpBoostsMenuFourFloppiesButton,
                                        &GUIButtons::PopUpBoostsMenuFriendStartButton,
                                        &GUIButtons::PopUpBoostsMenuMoreDashButton};
        Obj* marks[] = {&gui_.bmDeadFloppyRegenActiveButton, &gui_.bmDeadTripleJumpActiveButton,
                        &gui_.bmDeadFourFloppiesActiveButton, &gui_.bmDeadFriendStartActiveButton,
                        &gui_.bmDeadMoreDashActiveButton};
        for (size_t i = 0; i < 5; ++i) {
            // Rows are 22 units apart, from 40 down to -48. The buttons are 18 high, which leaves
            // 4 units between them and keeps the last row clear of the bottom buttons at -84.
            float y = 40 - 22.0f * static_cast<float>(i);
            ui_.Icon(m, std::string("Icon") + kBoosts[i].name, ui_.sheetSprite(kBoosts[i].icon), {-146, y});
            Ui::Label(m, std::string("Name") + kBoosts[i].name, kBoosts[i].icon, 12, kCream,
                      {-56, y}, {160, 14}, TextAnchor::MiddleLeft);
            engine::Button* b =
                Ui::Button(m, std::string("Buy") + kBoosts[i].name, "", {118, y}, {70, 18}, kGold);
            // The price is written straight onto the button, since a number needs no language key.
            // It is only a label here: the handler decides what is charged, so the two have to be
            // kept equal by hand.
            if (auto* t = b->GetComponentInChildren<engine::Text>(true)) t->text = "650";
            OnClick(b, kBuy[i]);
            *buy[i] = &b->gameObject();
            // Lies exactly over the row's buy button and starts hidden. It is shown in place of
            // the button once the boost is active.
            engine::Text* mark = Ui::Label(m, std::string("Active") + kBoosts[i].name,
                                           "boost_active_short", 12, kMint, {118, y}, {70, 18});
            mark->gameObject().SetActive(false);
            *marks[i] = &mark->gameObject();
        }
        engine::Button* random =
            Ui::Button(m, "BuyRandom", "random_boost_price", {-60, -84}, {150, 24}, kGold);
        OnClick(random, &GUIButtons::PopUpBoostsMenuRandomBoostButton);
        gui_.bmDeadRandomButton = &random->gameObject();
        OnClick(Ui::Button(m, "BackButton", "back", {100, -84}, {80, 24}, kCyan),
                &GUIButtons::PopUpBoostsMenuBackButton);
        gui_.deadScreenAllBoostsScreen = menu;

        GameObject* bought =
            PopUp("BoostBoughtMenu", "boost_taken_title", "boost_taken_body", kMint);
        Obj* labels[] = {&gui_.bbFloppyRegen, &gui_.bbTripleJump, &gui_.bbFourFloppies,
                         &gui_.bbFriendStart, &gui_.bbMoreDash};
        // Rows are 12 units apart and 12 high, from 18 down to -30, so names shown together do not
        // overlap.
        for (size_t i = 0; i < 5; ++i) {
            // Two purchases in one dead menu show both names, one above the other.
            engine::Text* t = Ui::Label(bought->transform(), std::string("Label") + kBoosts[i].name,
                                        kBoosts[i].icon, 12, kGold,
                                        {0, 18 - 12.0f * static_cast<float>(i)}, {260, 12});
            t->gameObject().SetActive(false);
            *labels[i] = &t->gameObject();
        }
        OnClick(PopUpButton(bought, "ContinueButton", "continue", 0, kMint),
                &GUIButtons::PopUpBoostBoughtContinueButton);
        gui_.boostBoughtMenu = bought;

        GameObject* poor =
            PopUp("NotEnoughMoney", "not_enough_pixels_title", "not_enough_pixels_body", kRed);
        OnClick(PopUpButton(poor, "BackButton", "back", 0, kCyan),
                &GUIButtons::PopUpNotEnoughPixelsErrorBackButton);
        gui_.notEnoughMoney = poor;

        GameObject* tutorial =
            PopUp("CheatsTutorial", "boosts_tutorial_title", "boosts_tutorial_body", kMint);
        Ui::Label(tutorial->transform(), "Gift", "boosts_tutorial_gift", 12, kGold, {0, 6},
                  {260, 14});
        OnClick(PopUpButton(tutorial, "FreeBoostButton", "free_boost", -60, kGold),
                &GUIButtons::PopUpBoostsTutorialGetRandomBoostButton);
        // Closing the tutorial needs nothing beyond hiding it, so it uses the generic hide and no
        // handler of its own.
        OnClickHide(PopUpButton(tutorial, "CloseButton", "later", 60, kCyan), tutorial);
        gui_.cheatsTutorial = tutorial;

        GameObject* remind = PopUp("BoostsReminderMenu", "boosts_reminder_title",
                                   "boosts_reminder_body", kGold, {300, 140});
        // Three buttons need narrower widths than the default 100. At 80, 90 and 80 they span -140
        // to -60, -45 to 45 and 60 to 140, inside a frame that reaches 150 on each side.
        OnClick(PopUpButton(remind, "BuyButton", "buy", -100, kGold, 80),
                &GUIButtons::PopUpBoostsReminderBuyRandomBoostButton);
        OnClick(PopUpButton(remind, "MoreButton", "all_boosts", 0, kMint, 90),
                &GUIButtons::PopUpBoostsReminderMoreBoootsButton);
        OnClick(PopUpButton(remind, "NoButton", "no", 100, kCyan, 80),
                &GUIButtons::PopUpBoostsReminderBackButton);
        gui_.boostsReminderMenu = remind;

        GameObject* upgrades = PopUp("UpgradesReminderMenu", "upgrades_reminder_title",
                                     "upgrades_reminder_body", kCyan);
        OnClick(PopUpButton(upgrades, "UpgradesButton", "upgrades", -60, kGold),
                &GUIButtons::PopUpUpgradesReminderGoToUpgradesButton);
        OnClick(PopUpButton(upgrades, "LaterButton", "later", 60, kCyan),
                &GUIButtons::PopUpUpgradesReminderCancelButton);
        gui_.upgradesReminderMenu = upgrades;
        GameObject* pixels = PopUp("PixelUpgradesReminderMenu", "pixel_upgrades_reminder_title",
                                   "pixel_upgrades_reminder_body", kGold);
        OnClick(PopUpButton(pixels, "UpgradesButton", "upgrades", -60, kGold),
                &GUIButtons::PopUpPixelUpgradesReminderGoToPixelUpgradesButton);
        // Uses the same handler as the other upgrades reminder's Later button, so a change to that
        // handler affects both pop-ups.
        OnClick(PopUpButton(pixels, "LaterButton", "later", 60, kCyan),
                &GUIButtons::PopUpUpgradesReminderCancelButton);
        gui_.pixelUpgradesReminderMenu = pixels;
    }

    // Covers the view while a scene loads. The backdrop is opaque in intent, larger than the
    // canvas and catches touches, so no button behind it can be pressed twice during the change.
    void Loading() {
        GameObject* screen = Ui::Full(root_, "LoadingScreen", false);
        Ui::Fill(screen->transform(), "Backdrop", kNight, {0, 0}, {1280, 720})->raycastTarget = true;
        Ui::Title(screen->transform(), "Title", "loading", 24, {0, 8}, kCyan);
        Ui::Fill(screen->transform(), "Bar", kViolet, {0, -16}, {120, 4});
        gui_.loadingScreen = screen;
    }

    RunBuild& build_;
    GUIManager& gui_;
    GUIButtons& buttons_;
    Transform& root_;
    Ui ui_;
    // May be null if the sheet cannot be loaded. Each use tests it and passes a null sprite
    // instead, so the objects and the GUI manager's fields are still created.
    engine::SpriteSheetPtr hud_ = engine::Resources::LoadSheet(kHudSheet);
    std::map<GameObject*, Vector2> popUpSizes_;
};

// The run buttons with their two sounds, on the canvas.
GUIButtons* MakeRunButtons(engine::Canvas& canvas) {
    // Lives on the canvas object itself, so it exists as long as the screens whose buttons call
    // it.
    auto* buttons = canvas.gameObject().AddComponent<GUIButtons>();
    // Gives each sound its own child object and source with the clip already set, so playing one
    // does not replace the clip of the other.
    auto source = [&canvas](const char* name, const char* clip) {
        GameObject* g = GameObject::Create(name, &canvas.transform());
        auto* s = g->AddComponent<engine::AudioSource>();
        s->SetClip(engine::AudioLibrary::Load(clip));
        return s;
    };
    buttons->uiSelect = source("UISelect", "ui_select");
    buttons->uiError = source("UIError", "ui_error");
    return buttons;
}

// What the run controller's operations show on the screens, step by step.
void ConnectRunOperations(GameManager& run, GUIManager& gui) {
    run.onGUINotEnoughMoney.Connect(&gui, &GUIManager::ToggleNotEnoughMoney);
    // A lambda is needed here because UpdateModifiers takes an argument, unlike the handlers bound
    // directly. Capturing gui by reference refers to the manager itself and not to this function's
    // parameter, so it stays valid after the function returns.
    run.onGUIUpdateModifiers.Connect(gui, [&gui] { gui.UpdateModifiers(true); });
    run.onGUIOpenBoostBoughtMenu.Connect(&gui, &GUIManager::OpenBoostBoughtMenu);
    run.onGUICloseBoostsTutorial.Connect(&gui, &GUIManager::HideBoostsTutorial);
    run.onGUIUpdateGameModeText.Connect(&gui, &GUIManager::UpdateGameModeText);
    run.onGUIUpdateGameLevelImage.Connect(&gui, &GUIManager::UpdateGameLevelImage);
    run.onGUIChangeScene.Connect(&gui, &GUIManager::ChangeScene);
}

// What the dead menu empties: every effect and shot in flight, the pixel bursts and pop-ups.
void HandPoolsToTheRun(const RunBuild& build) {
    // Without a run controller there is nobody to receive the pools. The build record, by
    // contrast, is used without a test and must be set.
    GameManager* run = build.manager;
    if (!run) return;
    // Skips pools that were not created, so the run can walk its list without meeting an empty
    // entry from here.
    auto add = [run](const engine::Ref<ObjectPooler>& pool) {
        if (pool) run->allPools.push_back(pool);
    };
    // Each source is optional, and a scene without it just contributes no pools. The generator's
    // and the hero's pool fields must be filled before this runs, because the references are
    // copied now.
    if (ExplosionGenerator* e = build.record->theExplosionGenerator.get()) {
        for (const auto* pool : {&e->defaultExplosionPool, &e->novaExplosionPool,
                                 &e->novaSuperExplosionPool, &e->blastExplosionPool, &e->bouncyPool,
                                 &e->blackHolePool, &e->iceExplosionPool, &e->smallExplosionPool,
                                 &e->shootNormalVfxPool, &e->shootTripleVfxPool})
            add(*pool);
        // These are single objects and not pools, so they go into the list of objects to despawn.
        for (const auto& fireworks : e->bonusExplosions) run->objectsToDespawn.push_back(fireworks);
    }
    if (PixelVFXGenerator* v = build.record->thePixelVFX.get())
        for (const auto* pool : {&v->singlePixelVfxPool, &v->doublePixelVfxPool, &v->triplePixelVfxPool})
            add(*pool);
    if (PlayerController* hero = build.hero)
        for (const auto* pool : {&hero->friendlyLaserPool, &hero->friendlyTripleLaserPool,
                                 &hero->dashVfxPool, &hero->dashMagnetVfxPool})
            add(*pool);
    // Kept in a list of their own rather than in allPools. The GUI manager receives the same pools
    // in BuildRunScreens.
    for (ObjectPooler* pool : build.flyingPixelsVfxPools) run->flyingPixelsVfxPools.emplace_back(pool);
    if (ScoreNotificationsManager* notes = build.record->theScoreNotificationsManager.get())
        run->scoreNotifPool = notes->scoreNotificationsPool.get();
}

}  // namespace

// Called once per scene build, after the canvas, the hero, the camera and the pools exist. Without
// a GUI manager or a canvas it returns at once, and then nothing is connected and no pools are
// handed over.
void BuildRunScreens(RunBuild& build) {
    GUIManager* gui = build.gui;
    if (!gui || !build.canvas) return;
    // Comes before the builder, which wires the handlers into the buttons while creating them.
    GUIButtons* buttons = MakeRunButtons(*build.canvas);
    ScreensBuilder(build, *gui, *buttons).Build();
    if (GameManager* run = build.manager) ConnectRunOperations(*run, *gui);
    // The layouts are stored from 0 but the fields count from 1, so layout 0 goes to
    // buttonControls1.
    for (size_t i = 0; i < 3; ++i) {
        GameObject* layout = build.buttonControls[i];
        engine::Ref<GameObject>* field[] = {&gui->buttonControls1, &gui->buttonControls2,
                                            &gui->buttonControls3};
        *field[i] = layout;
    }
    gui->friendsButtonControls = build.friendsButtonControls;
    for (ObjectPooler* pool : build.flyingPixelsVfxPools) gui->theFlyingPixelPools.emplace_back(pool);
    gui->shotsIndicator = build.shotsIndicator;
    // The pips come in with the HUD when play begins.
    if (build.shotsIndicator) build.shotsIndicator->SetActive(false);
    if (build.camera) gui->mainCamera = build.camera->GetComponent<engine::Camera>();
    // Registers the manager in the scene's record, through which other parts of the run can find
    // it. By this point the builder has filled its fields.
    build.record->theGUIManager = gui;
    HandPoolsToTheRun(build);
}

}  // namespace velkor

namespace velkor {

// Copies the two references as they are at the moment of the call, so it belongs after the enemies
// and their cues have been built. Called sooner, it would hand over empty ones. Without a GUI
// manager it does nothing.
void HandEnemiesToTheScreens(RunBuild& build) {
    if (!build.gui) return;
    build.gui->enemySpawner = build.enemies;
    build.gui->enemyCues = build.enemyCues;
}

}  // namespace velkor
