// The hub's settings menu, the control-scheme chooser, the language pop-up, the statistics page
// and the game-modes pop-up with its mode and world buttons.
#include <locale>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AptSoundController.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/scenes/AptBuild.h"
#include "game/scenes/AptTuning.h"
#include "game/ui/LocalizedText.h"

namespace velkor {

// Builds five hidden panels on the hub's canvas and gives AptGUIManager references to the parts it
// works with. BuildAptSettingsMenus is the entry and calls one builder per panel, while small
// helpers make the labels, boxes and buttons. Clicks go to methods of AptGUIManager, or of
// AptManager for the language, mode, world and starting play. Several arrays tie a button, its
// text key and its argument together by index, which makes their order significant. The method
// here stands apart: it reads the decimal mark from the device's locale and falls back to a full
// stop.
char AptTuning::DeviceDecimalSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::exception& e) {
        // Constructing the locale throws when the C++ library can't provide the one the
        // environment names. A number format is not worth stopping for, so the failure is only
        // logged.
        engine::Log::Warning(std::string("Number format: the device's locale is unreadable (") +
                             e.what() + "); decimals use '.'");
        return '.';
    }
}

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Vector2;
using Gui = AptGUIManager;

const Color kNight = Color::FromHex(0x0b0a1f);
const Color kInk = Color::FromHex(0x1a1640);
const Color kDusk = Color::FromHex(0x2e1f5e);
const Color kViolet = Color::FromHex(0x5b2a86);
const Color kMagenta = Color::FromHex(0xe93d82);
const Color kGold = Color::FromHex(0xffd23f);
const Color kCream = Color::FromHex(0xfff4d6);
const Color kMint = Color::FromHex(0x5ef2c2);
const Color kCyan = Color::FromHex(0x2de2e6);
const Color kSlate = Color::FromHex(0x4a4e69);
const Color kRed = Color::FromHex(0xd7263d);

constexpr const char* kControlsSheet = "Art/UI/controls";
constexpr const char* kScreensSheet = "Art/UI/screens";

// Null when the sheet or the name is not found; callers assign the result directly, which leaves
// the image without a sprite.
engine::SpritePtr SpriteOf(const char* sheet, const char* name) {
    auto s = engine::Resources::LoadSheet(sheet);
    return s ? s->Find(name) : nullptr;
}

engine::Text* Label(engine::Transform& parent, const char* name, const char* key, int size,
                    Color color, Vector2 at, Vector2 box,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = DefaultControls::CreateText(parent, name, "", size, color, at, box, align);
    // Labels lie on top of buttons and cards, so they must let touches through to what is beneath
    // them.
    t->raycastTarget = false;
    // Without a key the text starts empty and has to be written by code, as with the statistics
    // lines kept in statTexts.
    if (key) t->gameObject().AddComponent<LocalizedText>()->key = key;
    return t;
}

engine::Image* Box(engine::Transform& parent, const char* name, Color color, Vector2 at,
                   Vector2 size) {
    engine::Image* i = DefaultControls::CreateImage(parent, name, color, at, size);
    // Decoration by default, so a tap on it reaches the card or button behind. LockedButton turns
    // this on again.
    i->raycastTarget = false;
    return i;
}

// A button whose label is a localisation key.
engine::Button* KeyButton(engine::Transform& parent, const char* name, const char* key,
                          Vector2 at, Vector2 size, Color face, int fontSize = 14) {
    engine::Button* b = DefaultControls::CreateButton(parent, name, "", at, size, face, kCream,
                                                      fontSize);
    // CreateButton puts the label in a child object, so the key goes there and not on the button
    // itself.
    if (auto* t = b->gameObject().GetComponentInChildren<engine::Text>(true))
        t->gameObject().AddComponent<LocalizedText>()->key = key;
    return b;
}

// A hidden full-screen menu or a centred pop-up panel with a border and a title.
GameObject* Panel(engine::Transform& parent, const char* name, Vector2 size, const char* titleKey,
                  bool fullScreen) {
    GameObject* g = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*g);
    // A full-screen menu follows its parent's size and ignores the size argument, which is why
    // those callers pass an empty one.
    if (fullScreen) rt.Stretch();
    else rt.sizeDelta = size;
    auto* border = g->AddComponent<engine::Image>();
    border->color = fullScreen ? kNight : kCyan;
    engine::Image* face = DefaultControls::CreateImage(g->transform(), "Face", kInk, {0, 0}, {0, 0});
    // Inset by 2 on each side, the face leaves a rim of the image behind it. That rim is the cyan
    // border of a pop-up; on a full-screen menu both have the same night colour, so none shows.
    engine::RectTransform::Of(face->gameObject()).Stretch(2, 2, 2, 2);
    face->raycastTarget = false;
    if (fullScreen) face->color = kNight;
    engine::Text* title = Label(g->transform(), "Title", titleKey, 24, kCream, {0, 0}, {400, 28});
    engine::RectTransform& tr = engine::RectTransform::Of(title->gameObject());
    // Anchor and pivot both sit at the top centre, so -8 means 8 units below the top edge whatever
    // the panel's height. The position given to Label above is replaced.
    tr.SetAnchorsAndPivot({0.5f, 1});
    tr.SetAnchoredPosition({0, -8});
    g->SetActive(false);
    return g;
}

// An on/off indicator: an empty box, and a filled one over it that the refresh shows.
GameObject* Indicator(engine::Transform& parent, Vector2 at, const char* name) {
    Box(parent, "IndicatorBox", kSlate, at, {14, 14});
    // Only the filled box is returned. Hiding it leaves the 14-unit box behind it visible, which
    // reads as off.
    return &Box(parent, name, kMint, at, {10, 10})->gameObject();
}

struct Toggles {
    Gui* gui;
    engine::Transform* column;
    // Offset of the next row inside the column, lowered by each call to Row. The indicator for a
    // row has to take it before that call.
    float y = 0;
    // One row: the switch's button and its indicator to the right.
    engine::Button* Row(const char* name, const char* key, void (Gui::*op)()) {
        // Centred at -20 and 190 wide, the button ends at 75, clear of the 14-wide indicator that
        // starts at 89.
        engine::Button* b = KeyButton(*column, name, key, {-20, y}, {190, 24}, kDusk, 14);
        b->onClick.AddListener(gui, op);
        // Rows are 24 high, which leaves 8 between them; the six rows of the settings run from 0
        // to -160.
        y -= 32;
        return b;
    }
};

void BuildSettings(AptBuild& build, engine::Transform& root) {
    Gui* gui = build.gui;
    GameObject* menu = Panel(root, "Settings", {}, "settings_title", true);
    gui->settings = menu;

    GameObject* left = GameObject::Create("Switches", &menu->transform());
    engine::RectTransform::Of(*left).sizeDelta = {240, 240};
    engine::RectTransform::Of(*left).SetAnchoredPosition({-150, 70});
    Toggles t{gui, &left->transform()};
    // Reads t.y at each call, so it gives the position of the row about to be added. Called after
    // Row it would point one row too low, hence the order of indicator first, button second in
    // each pair below.
    auto indicatorAt = [&] { return Vector2{96, t.y}; };
    gui->toggleFrameEnabled = Indicator(*t.column, indicatorAt(), "FrameEnabled");
    t.Row("ShowFPS", "settings_fps", &Gui::ToggleFrameCounter);
    gui->toggleCameraShakeEnabled = Indicator(*t.column, indicatorAt(), "CameraShakeEnabled");
    t.Row("CameraShake", "settings_camera_shake", &Gui::ToggleCameraShake);
    gui->togglePostProcessingEnabled =
        Indicator(*t.column, indicatorAt(), "PostProcessingEnabled");
    t.Row("PostProcessing", "settings_post_processing", &Gui::TogglePostProcessing);
    // Vibration: off shows the empty box, on fills it, an unsupported device says so instead.
    const Vector2 v = indicatorAt();
    gui->toggleVibrationDisabled = &Box(*t.column, "VibrationDisabled", kSlate, v, {14, 14})->gameObject();
    gui->toggleVibrationEnabled = &Box(*t.column, "VibrationEnabled", kMint, v, {10, 10})->gameObject();
    gui->toggleVibrationNotSupported =
        &Label(*t.column, "VibrationNotSupported", "settings_not_supported", 12, kRed,
               {v.x + 12, v.y}, {60, 14})
             ->gameObject();
    // With the message hidden and the filled box lying over the empty one, the row looks switched
    // on until a refresh sets it.
    gui->toggleVibrationNotSupported->SetActive(false);
    t.Row("Vibration", "settings_vibration", &Gui::ToggleVibration);
    gui->toggleMusicEnabled = Indicator(*t.column, indicatorAt(), "MusicMuted");
    t.Row("MuteMusic", "settings_mute_music", &Gui::MuteMusic);
    gui->toggleMuteEnabled = Indicator(*t.column, indicatorAt(), "EverythingMuted");
    t.Row("MuteEverything", "settings_mute_everything", &Gui::MuteEverything);

    GameObject* right = GameObject::Create("Choices", &menu->transform());
    engine::RectTransform::Of(*right).sizeDelta = {240, 240};
    engine::RectTransform::Of(*right).SetAnchoredPosition({150, 70});
    engine::Transform& r = right->transform();
    Label(r, "ControlsLabel", "settings_controls", 14, kCyan, {0, 0}, {220, 16});
    engine::Button* scheme = DefaultControls::CreateButton(r, "ControlScheme", "", {0, -22},
                                                           {200, 24}, kDusk, kCream, 14);
    scheme->onClick.AddListener(gui, &Gui::ToggleControlsShow);
    engine::Transform& st = scheme->transform();
    // The four scheme names lie on top of each other on the same button, so only one of them
    // should be active at a time.
    gui->controlSchemeButtonTextSwipe =
        &Label(st, "Swipe", "controls_swipe", 14, kCream, {0, 0}, {196, 20})->gameObject();
    gui->controlSchemeButtonTextButtonsA =
        &Label(st, "ButtonsA", "controls_buttons_a", 14, kCream, {0, 0}, {196, 20})->gameObject();
    gui->controlSchemeButtonTextButtonsB =
        &Label(st, "ButtonsB", "controls_buttons_b", 14, kCream, {0, 0}, {196, 20})->gameObject();
    gui->controlSchemeButtonTextButtonsC =
        &Label(st, "ButtonsC", "controls_buttons_c", 14, kCream, {0, 0}, {196, 20})->gameObject();

    // Until the first refresh with the menu open, the default scheme's words.
    for (Gui::Object* o : {&gui->controlSchemeButtonTextButtonsA, &gui->controlSchemeButtonTextButtonsB,
                           &gui->controlSchemeButtonTextButtonsC})
        (*o)->SetActive(false);

    Label(r, "FriendsLabel", "settings_friends_controls", 14, kCyan, {0, -54}, {220, 16});
    engine::Button* friends = DefaultControls::CreateButton(r, "FriendsControlScheme", "",
                                                            {0, -76}, {200, 24}, kDusk, kCream, 14);
    friends->onClick.AddListener(gui, &Gui::ToggleFriendsControlScheme);
    // Two words share this button in the same way; the shake one is visible at first because the
    // other is hidden below.
    gui->friendsControlsButtonTextShake =
        &Label(friends->transform(), "Shake", "friends_shake", 14, kCream, {0, 0}, {196, 20})
             ->gameObject();
    gui->friendsControlsButtonTextButtons =
        &Label(friends->transform(), "Button", "friends_button", 14, kCream, {0, 0}, {196, 20})
             ->gameObject();
    gui->friendsControlsButtonTextButtons->SetActive(false);

    // The same method is bound to the language pop-up's own back button, so it has to work in both
    // directions.
    KeyButton(r, "Language", "settings_language", {0, -116}, {200, 24}, kViolet)
        ->onClick.AddListener(gui, &Gui::ToggleLanguageShow);
    KeyButton(r, "Statistics", "stats_title", {0, -148}, {200, 24}, kViolet)
        ->onClick.AddListener(gui, &Gui::ToggleStats);

    // The lambda below holds this Ref instead of the raw pointer and reads g->settings at the
    // moment of the click. A lambda is used because CloseMenu takes the menu as an argument.
    engine::Ref<Gui> g(gui);
    engine::Button* back = KeyButton(menu->transform(), "Back", "back", {0, -150}, {120, 26},
                                     kMagenta, 16);
    back->onClick.AddListener([g] {
        if (g) g->CloseMenu(g->settings.get());
    });
    build.settingsMenu = menu;
}

// A small phone showing where a scheme puts the buttons.
void SchemePicture(engine::Transform& card, int scheme) {
    Box(card, "Phone", kSlate, {0, 14}, {92, 52});
    // The buttons are placed from the centre of this 86 by 46 screen, so x must stay within 36 and
    // y within 16 either way for a 14-unit button to fit inside.
    engine::Image* screen = Box(card, "Screen", kNight, {0, 14}, {86, 46});
    engine::Transform& s = screen->transform();
    auto button = [&](const char* sprite, Vector2 at) {
        engine::Image* i = Box(s, sprite, Color::white(), at, {14, 14});
        i->sprite = SpriteOf(kControlsSheet, sprite);
    };
    // The number is the same index BuildControlsChooser uses for the method and the name, so the
    // cases have to stay in step with its arrays.
    switch (scheme) {
        case 0:  // swipes up and down, tap to shoot
            button("button_up", {-20, 10});
            button("button_down", {-20, -10});
            Box(s, "Tap", kCyan, {20, 0}, {6, 6});
            Box(s, "TapRing", Color::FromHex(0x2de2e6, 0.4f), {20, 0}, {12, 12});
            break;
        case 1:
            button("button_up", {-32, 4});
            button("button_down", {-32, -12});
            button("button_shoot", {32, -12});
            break;
        // Mirror image of the case before: movement on the right, shooting on the left.
        case 2:
            button("button_up", {32, 4});
            button("button_down", {32, -12});
            button("button_shoot", {-32, -12});
            break;
        // Scheme 3, the only picture with a friend button. Up and down sit side by side, 16 apart,
        // instead of one above the other.
        default:
            button("button_down", {-34, -12});
            button("button_up", {-18, -12});
            button("button_shoot", {32, -12});
            button("button_friend", {32, 6});
            break;
    }
}

void BuildControlsChooser(AptBuild& build, engine::Transform& root) {
    Gui* gui = build.gui;
    GameObject* popUp = Panel(root, "Controls", {440, 200}, "controls_title", false);
    gui->controls = popUp;
    // One index runs through everything: choose[i] is the method a card calls, keys[i] its name
    // and SchemePicture's case i its drawing.
    void (Gui::*choose[])() = {&Gui::ToggleControlScheme0, &Gui::ToggleControlScheme1,
                              &Gui::ToggleControlScheme2, &Gui::ToggleControlScheme3};
    const char* keys[] = {"controls_swipe", "controls_buttons_a", "controls_buttons_b",
                          "controls_buttons_c"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Scheme" + std::to_string(i);
        // The card centres fall at -156, -52, 52 and 156. At 98 wide the cards are 6 apart and
        // reach 205 to either side, inside the 440-wide pop-up.
        engine::Button* card = DefaultControls::CreateButton(
            popUp->transform(), name, "", {-156.0f + 104.0f * i, -6}, {98, 100}, kDusk, kCream);
        card->onClick.AddListener(gui, choose[i]);
        SchemePicture(card->transform(), i);
        Label(card->transform(), "Name", keys[i], 12, kCream, {0, -32}, {96, 28});
    }
    engine::Ref<Gui> g(gui);
    KeyButton(popUp->transform(), "Close", "back", {0, -78}, {100, 22}, kMagenta)
        ->onClick.AddListener([g] {
            if (g) g->ClosePopUp(g->controls.get(), false);
        });
    build.controlsPopUp = popUp;
}

void BuildLanguage(AptBuild& build, engine::Transform& root) {
    Gui* gui = build.gui;
    GameObject* popUp = Panel(root, "Language", {300, 250}, "language_title", false);
    gui->language = popUp;
    struct Choice {
        const char* code;
        const char* label;
    };
    // The code doubles as the name of the button's object and as the argument for ChangeLanguage.
    const Choice choices[] = {{"en", "language_en"}, {"ru", "language_ru"}, {"de", "language_de"},
                              {"pr", "language_pr"}, {"es", "language_es"}, {"it", "language_it"},
                              {"auto", "language_auto"}};
    // Two columns, filled row by row: i = 3 gives column 1 and row 1, so (68, 32). The seventh
    // choice has no partner and goes centred below them at (0, -64). The 7 and the 6 have to
    // change along with the list.
    for (int i = 0; i < 7; ++i) {
        const bool last = i == 6;
        const Vector2 at = last ? Vector2{0, -64} : Vector2{-68.0f + 136.0f * (i % 2), 62.0f - 30.0f * (i / 2)};
        engine::Button* b = KeyButton(popUp->transform(), choices[i].code, choices[i].label, at,
                                      {128, 24}, last ? kViolet : kDusk);
        // Without a manager the choices are still laid out but do nothing when tapped.
        if (build.manager)
            b->onClick.AddListener(build.manager, &AptManager::ChangeLanguage,
                                   std::string(choices[i].code));
    }
    engine::Button* back = KeyButton(popUp->transform(), "LanguageBack", "back", {0, -100},
                                     {100, 22}, kMagenta);
    back->onClick.AddListener(gui, &Gui::ToggleLanguageShow);
    gui->languageBackButton = &back->gameObject();
    build.languagePopUp = popUp;
}

void BuildStats(AptBuild& build, engine::Transform& root) {
    Gui* gui = build.gui;
    GameObject* menu = Panel(root, "Stats", {}, "stats_title", true);
    gui->stats = menu;
    engine::Transform& m = menu->transform();
    auto rows = Gui::StatRows();
    // One slot per row, so that statTexts[i] belongs to rows[i] however the lines are spread over
    // the page.
    gui->statTexts.assign(rows.size(), {});
    auto place = [&](size_t i, engine::Text* t) { gui->statTexts[i] = engine::Ref<engine::Text>(t); };

    // The scores and runs by mode, as a small table.
    const char* modes[] = {"mode_normal", "mode_hardcore", "mode_rage"};
    for (int c = 0; c < 3; ++c) {
        const float x = -60.0f + 130.0f * c;
        Label(m, modes[c], modes[c], 14, kCyan, {x, 132}, {126, 16});
        // Rows 0 to 2 hold the best scores and rows 3 to 5 the runs, in the same mode order as the
        // headings. StatRows must therefore return at least six rows.
        place(c, Label(m, rows[c].field, nullptr, 16, kGold, {x, 114}, {126, 18}));
        place(3 + c, Label(m, rows[3 + c].field, nullptr, 16, kGold, {x, 96}, {126, 18}));
    }
    // These two labels share y 114 and 96 with the table's rows. Right-aligned, their text ends at
    // -139, just left of the first column, which begins at -123.
    Label(m, "BestScoreLabel", "best_score", 14, kCream, {-214, 114}, {150, 18},
          engine::TextAnchor::MiddleRight);
    Label(m, "RunsLabel", "stats_runs", 14, kCream, {-214, 96}, {150, 18},
          engine::TextAnchor::MiddleRight);

    // Every other line in three columns.
    const size_t first = 6, perColumn = (rows.size() - first + 2) / 3;
    // perColumn rounds up and the last column takes the shortfall: 20 remaining rows give (20 + 2)
    // / 3 = 7, so the columns hold 7, 7 and 6. With no remaining rows it is 0, but then the loop
    // and its division don't run.
    for (size_t i = first; i < rows.size(); ++i) {
        const size_t k = i - first;
        // The column centres are -202, 6 and 214, so the 208-wide boxes touch without overlapping.
        const float x = -202.0f + 208.0f * static_cast<float>(k / perColumn);
        // Up to 17 lines fit in a column: the last is then centred at -136 and ends above the Back
        // button, whose top is at -148.
        const float y = 72.0f - 13.0f * static_cast<float>(k % perColumn);
        const bool heading = rows[i].heading;
        engine::Text* t = Label(m, rows[i].field, nullptr, 12, heading ? kCyan : kCream, {x, y},
                                {208, 13}, engine::TextAnchor::MiddleLeft);
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        // Headings take a slot as well, which keeps the indexes equal to those of StatRows.
        place(i, t);
    }
    engine::Ref<Gui> g(gui);
    KeyButton(m, "Back", "back", {0, -160}, {120, 24}, kMagenta, 16)->onClick.AddListener([g] {
        if (g) g->ToggleStats();
    });
    build.statsMenu = menu;
}

// A mode's button with its text, and, when it can be locked, the locked stand-in.
engine::Button* ModeButton(engine::Transform& parent, const char* name, const char* key, Vector2 at,
                           engine::Ref<engine::Text>& text) {
    engine::Button* b = KeyButton(parent, name, key, at, {120, 28}, kMagenta, 14);
    // Written through the reference, so the manager's own field is filled while the button itself
    // is returned.
    text = engine::Ref<engine::Text>(b->gameObject().GetComponentInChildren<engine::Text>(true));
    return b;
}

GameObject* LockedButton(engine::Transform& parent, const char* name, const char* key, Vector2 at,
                         Vector2 size) {
    engine::Image* face = Box(parent, name, kSlate, at, size);
    face->raycastTarget = true;  // takes the touch so nothing under it is pressed
    Label(face->transform(), "Text", key, 12, kCream, {0, 0}, {size.x - 4, size.y - 4});
    // Starts hidden. The real button at the same spot is hidden by the caller too, so a later
    // check has to show one of the two.
    face->gameObject().SetActive(false);
    return &face->gameObject();
}

void BuildGameModes(AptBuild& build, engine::Transform& root) {
    Gui* gui = build.gui;
    AptManager* manager = build.manager;
    GameObject* popUp = Panel(root, "GameModesMenu", {440, 260}, "mode", false);
    gui->gameModesMenu = popUp;
    engine::Transform& p = popUp->transform();
    struct Mode {
        const char* name;
        const char* key;
        const char* lockedKey;
        Gui::Object* button;
        engine::Ref<engine::Text>* text;
        Gui::Object* locked;
    };
    Gui::Object none;
    // The table holds addresses of the manager's fields, so the loop fills them directly. The row
    // number is also the argument given to ChooseGameMode.
    Mode modes[] = {
        {"NormalMode", "mode_normal", nullptr, &gui->normalGMButton, &gui->normalGMButtonText, &none},
        {"HardcoreMode", "mode_hardcore", "unlocks_at_level_6", &gui->hardcoreGMButton,
         &gui->hardcoreGMButtonText, &gui->hardcoreGMLockedButton},
        {"RageMode", "mode_rage", "unlocks_at_level_12", &gui->rageGMButton,
         &gui->rageGMButtonText, &gui->rageGMLockedButton}};
    for (int i = 0; i < 3; ++i) {
        // Centres at -136, 0 and 136; at 120 wide the buttons are 16 apart.
        const Vector2 at{-136.0f + 136.0f * i, 76};
        engine::Button* b = ModeButton(p, modes[i].name, modes[i].key, at, *modes[i].text);
        if (manager) b->onClick.AddListener(manager, &AptManager::ChooseGameMode, i);
        *modes[i].button = &b->gameObject();
        if (modes[i].lockedKey) {
            *modes[i].locked = LockedButton(p, (std::string(modes[i].name) + "Locked").c_str(),
                                            modes[i].lockedKey, at, {120, 28});
            b->gameObject().SetActive(false);  // until the unlock check at the hub's start
        }
    }

    Label(p, "WorldTitle", "world", 16, kCream, {0, 44}, {200, 18});
    struct World {
        const char* name;
        const char* sprite;
        float x;
        Gui::Object* button;
        Gui::Object* border;
    };
    // The row number is what ChooseGameLevel receives: 0 for regular, 1 for vaporwave.
    World worlds[] = {{"RegularWorld", "world_regular", -70, &gui->regularGLButton, &gui->regularGLBorder},
                      {"VaporwaveWorld", "world_vaporwave", 70, &gui->vaporwaveGLButton,
                       &gui->vaporwaveGLBorder}};
    for (int i = 0; i < 2; ++i) {
        const Vector2 at{worlds[i].x, -4};
        *worlds[i].border = &Box(p, (std::string(worlds[i].name) + "Border").c_str(), kCyan, at,
                                 {108, 68})
                                 ->gameObject();
        // Created after the border and smaller by 8 in each direction, so 4 units of cyan stay
        // visible around it.
        engine::Button* b = DefaultControls::CreateButton(p, worlds[i].name, "", at, {100, 60},
                                                          Color::white(), kCream);
        if (auto* img = b->gameObject().GetComponent<engine::Image>()) {
            img->sprite = SpriteOf(kScreensSheet, worlds[i].sprite);
            img->color = Color::white();
        }
        if (manager) b->onClick.AddListener(manager, &AptManager::ChooseGameLevel, i);
        *worlds[i].button = &b->gameObject();
    }
    // Has the size of the border rather than of the button, so it covers the frame as well. The
    // position repeats that of worlds[1] and has to move with it.
    gui->vaporwaveGLLockedButton =
        LockedButton(p, "VaporwaveWorldLocked", "unlocks_at_level_8", {70, -4}, {108, 68});
    gui->vaporwaveGLButton->SetActive(false);
    gui->vaporwaveGLBorder->SetActive(true);

    // Play calls only the manager, so it is left out without one; the close button below needs
    // just the gui.
    if (manager)
        KeyButton(p, "Play", "start", {60, -90}, {120, 30}, kMagenta, 16)
            ->onClick.AddListener(manager, &AptManager::BackToGame);
    KeyButton(p, "Close", "back", {-80, -90}, {100, 26}, kDusk)
        ->onClick.AddListener(gui, &Gui::CloseGameModeMenu);
    build.gameModesPopUp = popUp;
}

}  // namespace

void BuildAptSettingsMenus(AptBuild& build) {
    // The builders use both without further checks, so nothing is built when either is null. The
    // manager, the tuning and the sound controller are optional.
    if (!build.gui || !build.canvas) {
        engine::Log::Error("BuildAptSettingsMenus: the hub's interface and canvas come first");
        return;
    }
    Gui* gui = build.gui;
    // Without tuning the gui keeps the separator it already has.
    if (build.tuning) gui->decimalSeparator = build.tuning->decimalSeparator;
    if (build.sound) gui->theAptSoundController = engine::Ref<AptSoundController>(build.sound);
    engine::Transform& root = build.canvas->transform();
    // Later panels draw over earlier ones. The controls chooser and the language pop-up are
    // reached from the settings menu, so they have to come after it.
    BuildSettings(build, root);
    BuildStats(build, root);
    BuildGameModes(build, root);
    BuildControlsChooser(build, root);
    BuildLanguage(build, root);
    // The coin upgrades' locked, unlock and upgrade blocks are the upgrades menu's: when it is
    // built in this scene, bind them here:
    //   gui->doubleCoinsLockedMenu, buyDoubleCoinsMenu, upgradeDoubleCoinsMenu,
    //   gui->tripleCoinsLockedMenu, buyTripleCoinsMenu, upgradeTripleCoinsMenu.
}

}  // namespace velkor
