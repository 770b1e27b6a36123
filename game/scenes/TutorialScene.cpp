/*
 * Puts the tutorial scene together in one pass and then judges the result. BuildTutorialScene
 * creates the canvas, the managers, the hero and the camera, links them to each other and to the
 * shared game record, and then adds effects, action buttons, screens, course, enemies, friends,
 * sound and subtitles. Two structs carry the parts from step to step: RunBuild goes through the
 * builders shared with the run, TutorialBuild holds the tutorial's own parts. The order matters,
 * because later steps read what earlier ones stored. CheckTutorialScene tests links, list sizes
 * and segment starts before the scene is accepted.
 */
#include "game/scenes/TutorialScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "game/audio/RunLines.h"
#include "game/audio/SoundController.h"
#include "game/run/CameraPPController.h"
#include "game/run/CameraScaler.h"
#include "game/run/LaserIndicatorsManager.h"
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunEffects.h"
#include "game/scenes/RunEnvironment.h"
#include "game/scenes/RunHeroActions.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/RunSubtitles.h"
#include "game/scenes/SceneServices.h"
#include "game/scenes/SceneValidator.h"
#include "game/scenes/ScreenLook.h"
#include "game/scenes/TiledSprite.h"
#include "game/scenes/TutorialParts.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "game/state/VibrationManager.h"
#include "game/tutorial/TutorialCameraController.h"
#include "game/tutorial/TutorialDashController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMiscController.h"
#include "game/tutorial/TutorialPlayerActionButon.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "game/tutorial/TutorialSubtitleController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/Layers.h"

namespace velkor {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using screenlook::Ui;
using screenlook::kCream;
using screenlook::kCyan;
using screenlook::kGold;
using screenlook::kMint;
using screenlook::kPink;

struct Tiles {
    engine::SpritePtr left, mid, right, ground;
};

Tiles LoadTiles() {
    auto sheet = engine::Resources::LoadSheet("Art/World/platforms");
    // Without the sheet every sprite is null. The colliders that Platform and Floor add don't
    // depend on the art, so the course can still be walked.
    auto find = [&](const char* n) { return sheet ? sheet->Find(n) : nullptr; };
    return {find("platform_left"), find("platform_mid"), find("platform_right"), find("ground")};
}

// A one-way platform whose walking surface is `top`, from `left` to `right`.
void Platform(const Tiles& art, float left, float right, float top, float thickness) {
    // The object sits at the platform's top left corner and the rest is measured from there. A
    // platform from 114 to 136 with thickness 0.4 gives w = 22, a 22 by 0.4 box and an offset of
    // (11, -0.2), so the box covers 0 to 22 across and -0.4 to 0 in height, with its upper edge
    // exactly on `top`. `right` must be greater than `left` for a positive width.
    float w = right - left;
    GameObject* g = GameObject::Create("TutorialPlatform");
    g->SetLayer(layers::kGround);
    g->transform().SetPosition({left, top, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({w, thickness});
    box->SetOffset({w / 2, -thickness / 2});
    // Hands the box's contacts to the effector added below. Without the flag the box would be
    // solid from below too, and the hero would hit his head on a row instead of jumping up through
    // it.
    box->SetUsedByEffector(true);
    g->AddComponent<engine::PlatformEffector2D>();
    auto* view = g->AddComponent<TiledSprite>();
    view->width = w;
    view->left = art.left;
    view->middle = art.mid;
    view->right = art.right;
}

// Lays ground that is solid from every side, as no effector is added. The box is 0.5 thick with
// its centre 0.25 below `top`, so the walking surface is again `top` itself.
void Floor(const Tiles& art, float left, float right, float top) {
    float w = right - left;
    GameObject* g = GameObject::Create("TutorialFloor");
    g->SetLayer(layers::kGround);
    g->transform().SetPosition({left, top, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({w, 0.5f});
    box->SetOffset({w / 2, -0.25f});
    auto* view = g->AddComponent<TiledSprite>();
    view->width = w;
    // The middle tile serves as both ends too, so the strip has no caps.
    view->left = view->middle = view->right = art.mid;
    view->filler = art.ground;
    view->depth = 4;
    view->sortingOrder = -1;
}

// The rows each page's task needs, placed against its segment [X[s-1], X[s]].
void LayCourse(const TutorialTuning& t) {
    // By default the starts are 20 + 40 * i, and neighbouring rows overlap where one page leads
    // into the next. The double jump row spans 114 to 136 and the top row 126 to 172, so the hero
    // can climb from one to the other; the shooting row, 166 to 216, begins under the last 6 units
    // of the top row. Moving one end means checking its neighbour.
    const std::vector<float>& x = t.manager.tutorialStepsStartXPos;
    // The placements below index up to x[11] and read x.back(), so a short list leaves the course
    // unlaid instead of reading past its end. CheckTutorialScene reports the same shortage.
    if (x.size() < static_cast<size_t>(TutorialManager::kSteps)) return;
    Tiles art = LoadTiles();
    const float th = t.platformThickness;
    // With the default starts the floor runs from -20 to 620 + 2 * 40 = 700, so there is ground
    // behind the hero, who begins at x = 0, and beyond the last segment start.
    Floor(art, -20, x.back() + 2 * t.segmentLength, t.floorTop);
    // Page 2, the double jump: a middle row to climb to.
    Platform(art, x[2] + 14, x[3] - 4, t.middleTop, th);
    // Page 3, the drop: the top row from before the rewind point to near the gate.
    Platform(art, x[3] - 14, x[4] - 8, t.upperTop, th);
    // Page 4, shooting from the middle row.
    Platform(art, x[4] - 14, x[5] - 4, t.middleTop, th);
    // Page 10, the dash on the middle row: it starts at the gate, where the hero is put.
    Platform(art, x[10] - 14, x[11] - 4, t.middleTop, th);
    // The dash pickups of pages 9 and 10, a little into their segments.
    engine::Prefab dash = DashPickupTemplate(
        [](GameObject& g) { g.AddComponent<TutorialDashController>(); });
    // By default the pickups lie at 380 + 12 = 392 on the floor and at 420 + 12 = 432 on the
    // middle row, each 0.3 above its surface. The second must stay within the dash row, which
    // spans 406 to 456.
    for (Vector3 at : {Vector3{x[9] + t.dashPickupLead, t.floorTop + 0.3f, 0},
                       Vector3{x[10] + t.dashPickupLead, t.middleTop + 0.3f, 0}}) {
        // Each call of the prefab gives a separate pickup, which is moved before it is switched on
        // so that it goes live at its final place.
        GameObject* pickup = dash();
        pickup->transform().SetPosition(at);
        pickup->SetActive(true);
    }
}

// Needs the finished hero, both for the starting position and as the target to follow. The follow
// component is left in `build.camera`, where the later links and CheckTutorialScene pick it up.
GameObject* BuildCamera(const TutorialTuning& t, GameObject* hero, TutorialBuild& build) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    // The view starts 7.5 units ahead of the hero, so more of the picture shows what is coming
    // than what lies behind.
    camObj->transform().SetPosition({hero->transform().position().x + 7.5f,
                                     CameraController::kFloorY, CameraController::kCameraZ});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = t.orthographicSize;
    cam->backgroundColor = engine::Color::FromHex(0x0b0a1f);
    camObj->AddComponent<engine::LetterboxCamera>();
    // The look comes from the run's default tuning and not from `t`, so a change made there
    // reaches the tutorial too.
    camObj->AddComponent<engine::CameraEffects>()->settings = RunTuning{}.look;
    auto* looks = camObj->AddComponent<CameraPPController>();
    auto* follow = camObj->AddComponent<TutorialCameraController>();
    follow->cameraPP = looks;
    follow->target = hero;
    follow->tuning = t.camera.follow;
    follow->fadeSpeedOut = t.camera.fadeSpeedOut;
    follow->alphaOut = t.camera.alphaOut;
    // The fade picture has the same colour as the camera's background, so a full fade looks like
    // the empty screen.
    follow->fadeTextureLoading = engine::Framebuffer::Solid(4, 4, engine::Color::FromHex(0x0b0a1f));
    camObj->AddComponent<CameraScaler>();
    // The threshold is passed as an object in the world. Its default height of -3.5 lies between
    // the floor's surface at -4.75 and the middle row's at -1.85, so it separates the floor from
    // the rows above.
    GameObject* marker = GameObject::Create("HeightTreshold");
    marker->transform().SetPosition({0, t.heightTresholdY, 0});
    follow->heightTresholdObject = marker;

    // The run's first look: its default sky, the sun and the three skyline rows, tinted alike.
    auto back = engine::Resources::LoadSheet("Art/World/background");
    auto skies = engine::Resources::LoadSheet("Art/World/environments");
    // Copied out of a controller that lives only for this statement, so the colour has to be a
    // value and not a reference. The list of colours must not be empty, as front() would then be
    // undefined.
    const engine::Color tint = SpriteEnvironmentController{}.environmentColors.front();
    // Parented to the camera, the backdrop travels with the view, and its pieces are placed
    // relative to the camera instead of the course.
    GameObject* main = GameObject::Create("MainBackground", &camObj->transform());
    GameObject* sky = GameObject::Create("Sky", &main->transform());
    sky->transform().SetLocalPosition({0, 0, 10});
    sky->transform().SetLocalScale({81, 2.6f, 1});
    auto* skyView = sky->AddComponent<engine::SpriteRenderer>();
    // If the sheet is missing the object is still made, only without a picture; the sun below is
    // handled the same way.
    skyView->sprite = skies ? skies->Find("sky_default") : nullptr;
    skyView->sortingLayerName = "Background";
    GameObject* sun = GameObject::Create("Sun", &main->transform());
    sun->transform().SetLocalPosition({4, -0.5f, 9});
    auto* sunView = sun->AddComponent<engine::SpriteRenderer>();
    sunView->sprite = back ? back->Find("sun") : nullptr;
    sunView->sortingLayerName = "Background";
    // Sun and sky share a sorting layer, so the order within it decides that the sun is drawn over
    // the sky.
    sunView->sortingOrder = 1;
    sunView->color = tint;
    LaySkyline(main, t.skyline, tint);
    build.camera = follow;
    return camObj;
}

// The screens' objects, hidden unless a page or the first frame shows them.
class Screens {
  public:
    // The references are needed only while Build() runs. Button listeners are bound to the two
    // managers and not to this object, so it can be a temporary, but the managers must live as
    // long as the buttons.
    Screens(engine::Transform& root, TutorialGUIManager& gui, TutorialManager& manager)
        : root_(root), gui_(gui), m_(manager) {}

    void Build() {
        Pages();
        Hints();
        Notices();
        Pause();
        Confirmations();
        Friends();
        gui_.loadingScreen = Ui::Panel(root_, "LoadingScreen", {0, 0}, {640, 360}, kCyan, false);
        Ui::Title(gui_.loadingScreen->transform(), "Text", "loading", 24, {0, 0});
        gui_.songNameText = Ui::Label(root_, "SongName", "", 12, kPink, {220, 166}, {200, 16});
    }

  private:
    using Obj = engine::Ref<GameObject>;

    // The pages' cards and hints lie over the play field while the page waits for a swipe or a
    // tap there: they let touches through, so a gesture that ends over one still counts.
    static GameObject* SeeThrough(GameObject* card) {
        // Only the card's own frame stops taking touches; objects parented to the card keep their
        // own setting.
        if (auto* frame = card->GetComponent<engine::Image>()) frame->raycastTarget = false;
        return card;
    }

    GameObject* Card(const std::string& name, const std::string& key, Vector2 at = {0, 120},
                     Vector2 size = {360, 44}) {
        GameObject* card = SeeThrough(Ui::Panel(root_, name, at, size, kMint, false));
        // The label is as large as the card and wraps, so a long translation breaks into lines
        // instead of running out at the sides.
        engine::Text* text = Ui::Label(card->transform(), "Text", key, 12, kCream, {0, 0}, size);
        text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        return card;
    }

    void Pages() {
        for (int p = 0; p <= TutorialGUIManager::kLastPage; ++p) {
            // Pages 1, 3, 4 and 14 show a scheme's hint instead; their entry stays empty.
            bool hinted = p == 1 || p == 3 || p == 4 || p == 14;
            std::string key = hinted ? "" : "tutorial_page_" + std::to_string(p);
            // A hinted page gets a card as well, to keep the index equal to the page number. If
            // pages 1, 3 and 4 were skipped, the text of page 5 would end up at index 2.
            gui_.tutorialText.push_back(Card("TutorialText" + std::to_string(p), key));
        }
        // Spans 73 to 95 in height, just under a page card, which spans 98 to 142.
        engine::Button* next = Ui::Button(root_, "NextButton", "next", {0, 84}, {80, 22}, kGold);
        next->onClick.AddListener(&gui_, &TutorialGUIManager::NextButtonPressed);
        gui_.nextButton = &next->gameObject();
    }

    // A hint: its picture over its line. The pictures are the scheme's gesture (beside the
    // mouse or key that stands in for it on a desktop) or the layout's button to press.
    GameObject* Hint(const std::string& name, const std::string& key, const std::string& picture) {
        // The pictures are 72x44, shown at twice their pixels so a phone shows them clearly.
        const Vector2 size{360, 116};
        // Right of centre: the hero runs at the screen's left third, on the top row on the drop
        // page, and a centred card this tall would hide it.
        GameObject* card = SeeThrough(Ui::Panel(root_, name, {70, 100}, size, kMint, false));
        // Measured from the card's centre, the picture covers -32 to 56 and the line of text below
        // it -52 to -36, which leaves 4 units between them inside the card's -58 to 58.
        engine::Image* pic = Ui::Fill(card->transform(), "Picture", engine::Color::white(),
                                      {0, 12}, {144, 88});
        pic->sprite = hints_ ? hints_->Find(picture) : nullptr;
        engine::Text* text = Ui::Label(card->transform(), "Text", key, 12, kCream, {0, -44},
                                       {size.x - 8, 16});
        text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        return card;
    }

    void Hints() {
        // Has to come before the first Hint() call, which looks its picture up in this sheet and
        // leaves the picture blank if the sheet is null.
        hints_ = engine::Resources::LoadSheet("Art/UI/tutorial_hints");
        // The three arrays below run in parallel: entry `a` names the gesture, the action and the
        // list that belong together, so a new action needs an entry in each.
        const char* gesture[] = {"gesture_swipe_up", "gesture_swipe_down", "gesture_tap"};
        const char* action[] = {"jump", "fall", "shoot"};
        std::vector<engine::Ref<GameObject>>* lists[] = {&gui_.jumpTutorials, &gui_.fallTutorials,
                                                         &gui_.shootTutorials};
        // `s` is the control scheme. Each pass adds one hint to every list, so a list's index is
        // the scheme number, and CheckTutorialScene expects four entries in each.
        for (int s = 0; s < 4; ++s) {
            std::string n = std::to_string(s);
            for (int a = 0; a < 3; ++a) {
                std::string what = action[a];
                // Raises the first letter by ASCII arithmetic, which works only for a to z: "jump"
                // in scheme 2 becomes "JumpHint2".
                std::string name = std::string(1, static_cast<char>(what[0] - 'a' + 'A')) +
                                   what.substr(1) + "Hint" + n;
                // Scheme 0 is played by gestures and takes its picture from `gesture`; the others
                // show a button. Jump in scheme 2 uses the text key "tutorial_jump_2" and the
                // picture "buttons_jump_2".
                lists[a]->push_back(Hint(name, "tutorial_" + what + "_" + n,
                                         s == 0 ? gesture[a] : "buttons_" + what + "_" + n));
            }
        }
        gui_.friendsTutorials.push_back(Hint("FriendHint0", "tutorial_friend_0", "gesture_shake"));
        gui_.friendsTutorials.push_back(
            Hint("FriendHint1", "tutorial_friend_1", "buttons_friend_1"));
    }

    void Notices() {
        // The notices have three heights, so one of each can be shown together: this one covers 28
        // to 52, the floppies' warning -2 to 22 and a powerup's name -50 to -30. The four powerup
        // names share one place and would cover each other.
        gui_.tutorialDead = Card("TutorialDead", "tutorial_dead", {0, 40}, {240, 24});
        gui_.watchYourFloppiesText =
            Card("WatchYourFloppies", "hint_no_floppies", {0, 10}, {320, 24});
        gui_.freezeEnemiesText = Card("FreezeEnemiesText", "powerup_freeze", {0, -40}, {200, 20});
        gui_.dogShieldText = Card("DogShieldText", "powerup_dog_shield", {0, -40}, {200, 20});
        gui_.moneyMagnetText = Card("MoneyMagnetText", "powerup_pixel_magnet", {0, -40}, {200, 20});
        gui_.tripleBulletsText =
            Card("TripleBulletsText", "powerup_triple_shots", {0, -40}, {200, 20});
    }

    engine::Button* MenuButton(GameObject* menu, const char* name, const char* key, float y,
                               screenlook::Color c) {
        return Ui::Button(menu->transform(), name, key, {0, y}, {120, 22}, c);
    }

    void Pause() {
        // Its far corner is at (310, 170), 10 units inside the right and top edges of the 640 by
        // 360 area that the loading screen fills.
        engine::Button* pause = Ui::Button(root_, "PauseButton", "", {296, 156}, {28, 28}, kCyan);
        Ui::Written(pause->transform(), "Bars", "II", 12, kCream, {0, 0}, {28, 28});
        // The resume button below calls Cancel too, so whether a press opens or closes the menu is
        // decided in the GUI manager and not by the button.
        pause->onClick.AddListener(&gui_, &TutorialGUIManager::Cancel);
        gui_.pauseButton = &pause->gameObject();

        GameObject* menu = Ui::Panel(root_, "PauseMenu", {0, 0}, {200, 150}, kCyan, false);
        Ui::Title(menu->transform(), "Title", "paused", 18, {0, 52});
        engine::Button* resume = MenuButton(menu, "ResumeButton", "resume", 20, kMint);
        resume->onClick.AddListener(&gui_, &TutorialGUIManager::Cancel);
        engine::Button* restart = MenuButton(menu, "RestartButton", "restart", -8, kGold);
        // Restart and home go to the GUI manager. The calls that really reset or leave are bound
        // to the yes buttons of the dialogs made in Confirmations().
        restart->onClick.AddListener(&gui_, &TutorialGUIManager::GUIRestartButton);
        engine::Button* home = MenuButton(menu, "QuitToMenuButton", "home", -36, kPink);
        home->onClick.AddListener(&gui_, &TutorialGUIManager::GUISafehouseButton);
        gui_.pauseMenu = menu;
        gui_.pauseMenuResumeButton = &resume->gameObject();
        gui_.pauseMenuRestartButton = &restart->gameObject();
        gui_.pauseMenuQuitToMenuButton = &home->gameObject();

        gui_.resumeMenu = Ui::Panel(root_, "ResumeMenu", {0, 0}, {80, 60}, kCyan, false);
        gui_.resumeCountdown =
            Ui::Written(gui_.resumeMenu->transform(), "Countdown", "3", 32, kGold, {0, 0}, {80, 60});
    }

    // Yes goes to the tutorial manager, which acts, and no to the GUI manager, which cancels. As
    // the two pointers belong to different classes, the compiler rejects them if they are swapped.
    GameObject* Confirmation(const char* name, const char* title, const char* body,
                             const char* confirm, void (TutorialManager::*yes)(),
                             void (TutorialGUIManager::*no)()) {
        GameObject* menu = Ui::Panel(root_, name, {0, 0}, {260, 110}, kPink, false);
        Ui::Title(menu->transform(), "Title", title, 16, {0, 34});
        Ui::Label(menu->transform(), "Body", body, 12, kCream, {0, 8}, {240, 16});
        engine::Button* ok = Ui::Button(menu->transform(), "YesButton", confirm, {-60, -30},
                                        {90, 22}, kMint);
        ok->onClick.AddListener(&m_, yes);
        engine::Button* cancel = Ui::Button(menu->transform(), "NoButton", "back", {60, -30},
                                            {90, 22}, kGold);
        cancel->onClick.AddListener(&gui_, no);
        return menu;
    }

    void Confirmations() {
        // One blocker is made for the three dialogs; the friend screens get their own in
        // Friends(), so each can be shown without the other.
        gui_.touchBlocker = &screenlook::MakeTouchBlocker(root_, "TouchBlocker")->gameObject();
        gui_.restartMenu = Confirmation("RestartMenu", "restart_title", "tutorial_restart_body", "restart",
                                        &TutorialManager::ResetFromPause,
                                        &TutorialGUIManager::GUICancelRestart);
        gui_.safehouseMenu = Confirmation("SafehouseMenu", "go_home_title", "go_home_body", "go_home",
                                          &TutorialManager::LoadApartmentFromPause,
                                          &TutorialGUIManager::GUICancelSafehouse);
        gui_.quitMenu = Confirmation("QuitMenu", "quit_title", "quit_body", "quit",
                                     &TutorialManager::QuitGame,
                                     &TutorialGUIManager::GUICancelQuit);
    }

    void Friends() {
        // The position in the list is the friend's kind, 0 to 2. All three names lie at the same
        // place, so only one can be read at a time.
        for (int kind = 0; kind < 3; ++kind) {
            std::string n = std::to_string(kind);
            gui_.friendsPowersNames.push_back(
                Card("FriendPowerName" + n, "friend_power_" + n, {0, 60}, {220, 22}));
        }
        gui_.touchBlockerForFriendScreens =
            &screenlook::MakeTouchBlocker(root_, "TouchBlockerForFriendScreens")->gameObject();
    }

    engine::Transform& root_;
    TutorialGUIManager& gui_;
    TutorialManager& m_;
    engine::SpriteSheetPtr hints_;
};

}  // namespace

// Lays a single row outside LayCourse, with the same art and the same one-way box. The tile sheet
// is asked for again on each call.
void LayTutorialPlatform(float left, float right, float top, float thickness) {
    Platform(LoadTiles(), left, right, top, thickness);
}

std::vector<std::string> CheckTutorialScene(const TutorialBuild& build) {
    // Failed needs are collected and the checks go on, so one pass can report several problems.
    // That is why each part is tested for null again before its fields are read.
    SceneValidator v;
    v.Need(build.manager && build.gui && build.hero && build.camera, "Tutorial", "parts",
           "the sequencer, screens, hero and camera must all be built");
    if (build.manager) {
        const std::vector<float>& x = build.manager->tuning.tutorialStepsStartXPos;
        v.Need(x.size() >= static_cast<size_t>(TutorialManager::kSteps), "TutorialManager",
               "tutorialStepsStartXPos",
               "every step 0 to 15 needs its segment start, has " + std::to_string(x.size()));
        // Compares each start with the one before it, so equal neighbours fail as well: 20, 60,
        // 100 passes and 20, 60, 60 doesn't. A list with fewer than two entries passes here and is
        // caught by the size check above.
        bool rising = true;
        for (size_t i = 1; i < x.size(); ++i) rising = rising && x[i] > x[i - 1];
        v.Need(rising, "TutorialManager", "tutorialStepsStartXPos",
               "segment starts must increase left to right");
    }
    if (build.camera)
        v.Need(build.camera->fadeSpeedOut > 0, "TutorialCameraController", "fadeSpeedOut",
               "the leaving fade must reach its end, so it must be above 0");
    if (build.gui) {
        v.Need(build.gui->tutorialText.size() == 16, "TutorialGUIManager", "tutorialText",
               "one text per page 0 to 15");
        for (auto* hints : {&build.gui->jumpTutorials, &build.gui->fallTutorials,
                            &build.gui->shootTutorials})
            v.Need(hints->size() == 4, "TutorialGUIManager", "hints",
                   "one hint per control scheme 0 to 3");
        v.Need(build.gui->friendsTutorials.size() == 2, "TutorialGUIManager", "friendsTutorials",
               "one hint per friends control scheme 0 and 1");
    }
    return v.problems();
}

void BuildTutorialScene(const TutorialTuning& t) {
    // Both structs are local and only carry pointers during the build. What must be found
    // afterwards is stored in the record or in the components themselves.
    TutorialBuild tb;
    RunBuild build;
    build.record = &RecordForScene();
    GlobalGameController& record = *build.record;
    build.canvas = engine::DefaultControls::CreateCanvas("TutorialSceneCanvas");
    record.theCanvas = build.canvas;
    record.theVibrationManager =
        GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();

    tb.gui = GameObject::Create("TutorialGUIManager")->AddComponent<TutorialGUIManager>();
    tb.manager = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    // Copied in before LayCourse and the checks run; CheckTutorialScene reads the segment starts
    // from this copy and LayCourse reads them from `t`.
    tb.manager->tuning = t.manager;
    record.tutorialManager = tb.manager;
    record.tutorialGUIManager = tb.gui;

    // The run's hero builder is reused, and the callback makes it add the tutorial's controller.
    // The hero is placed at -4.75 + 0.05 = -4.70 by default, a hair above the floor, so he settles
    // at once.
    GameObject* hero = BuildHeroFigure(
        {t.hero.moves, t.heroMass, t.heroGravityScale}, {0, t.floorTop + 0.05f, 0},
        [](GameObject& g) -> PlayerController& {
            return *g.AddComponent<TutorialPlayerController>();
        });
    // The builder returns the plain object, so the controller added by the callback is fetched
    // back under its own type for the tutorial's fields.
    tb.hero = hero->GetComponent<TutorialPlayerController>();
    tb.hero->laserEnergyShot = t.hero.laserEnergyShot;
    tb.hero->tutorialManager = tb.manager;
    record.tutorialPlayer = tb.hero;
    build.hero = tb.hero;

    build.camera = BuildCamera(t, hero, tb);
    record.tutorialCameraController = tb.camera;
    // Before the sound, which plays the explosions' sources and the enemies' cues.
    BuildTutorialEffects(build, t);
    // Manager and screens point at each other and both at the camera, so these links can be made
    // only once all three exist.
    tb.manager->tutorialGUIManager = tb.gui;
    tb.manager->tutorialCameraController = tb.camera;
    tb.gui->tutorialManager = tb.manager;
    tb.gui->theTutorialCameraController = tb.camera;

    // Has to be set before BuildHeroActions, which takes `build` with this factory in it, so that
    // the buttons get the tutorial's own component.
    build.actionButton = [](GameObject& g) -> PlayerActionButton* {
        return g.AddComponent<TutorialPlayerActionButon>();
    };
    BuildHeroActions(build);
    // Scheme 3's single buttons and the friend button, one by one as the pages bring them.
    auto child = [](GameObject* root, const char* path) -> GameObject* {
        // Besides finding the button this switches it off. A missing root or path gives null,
        // which goes into the GUI manager's field as it is.
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        if (t) t->gameObject().SetActive(false);
        return t ? &t->gameObject() : nullptr;
    };
    tb.gui->onScreenUpButton = child(build.buttonControls[2], "Moves/UpButton");
    tb.gui->onScreenDownButton = child(build.buttonControls[2], "Moves/DownButton");
    tb.gui->onScreenShootButton = child(build.buttonControls[2], "Fire/ShootButton");
    // The group is switched on while its three buttons are off, so a page only has to switch on a
    // single button for it to appear. Index 2 is scheme 3; the groups of schemes 1 and 2 are
    // handed over whole further down.
    if (build.buttonControls[2]) build.buttonControls[2]->SetActive(true);
    tb.gui->onScreenFriendButton = child(build.friendsButtonControls, "Friend/FriendButton");
    if (build.friendsButtonControls) build.friendsButtonControls->SetActive(true);
    tb.gui->buttonControls1 = build.buttonControls[0];
    tb.gui->buttonControls2 = build.buttonControls[1];
    if (GameObject* pips = build.shotsIndicator) {
        tb.gui->shotIndicators = pips;
        // The indicator reads the energy through this Ref each time it asks, and gets 0 when there
        // is no hero.
        engine::Ref<TutorialPlayerController> hero = tb.hero;
        if (auto* m = pips->GetComponent<LaserIndicatorsManager>())
            m->tutorialLaserEnergy = [hero] { return hero ? hero->laserEnergy : 0.0f; };
    }

    // All listeners and fields are set by the end of this statement, after which the Screens
    // object is gone.
    Screens(build.canvas->transform(), *tb.gui, *tb.manager).Build();
    LayCourse(t);
    BuildTutorialEnemies(build, tb, t);
    BuildTutorialFriends(build, tb, t);

    // After the enemies, dog and friend, whose cues and sources it takes over.
    BuildRunSound(build, RunTuning{}.sound);
    // The cast down is valid because the callback creates exactly this type.
    tb.subtitle = static_cast<TutorialSubtitleController*>(BuildHeroSubtitles(
        *build.canvas, t.subtitle, "TutorialSubtitles",
        [](GameObject& g) { return g.AddComponent<TutorialSubtitleController>(); }));
    // Without a sound controller these two links are skipped, and the rest of the scene is built
    // as usual.
    if (build.sound) {
        build.sound->onSongName.Connect(tb.gui, &TutorialGUIManager::SetSongName);
        // The run's voices show their lines over the tutorial's hero while the tutorial runs.
        build.sound->tutorialSubtitleController = tb.subtitle;
    }
    // The titles are looked up once, in track order, so songNames[i] belongs to track i of
    // kRunningTracks.
    for (const lines::Track& track : lines::kRunningTracks)
        tb.gui->songNames.push_back(LocalizationManager::Lookup(lines::KeyOf(track)));

    // Runs last, when every part is in place, and puts the findings of the three checks together
    // before the scene is accepted or refused.
    SceneValidator check;
    check.Add(CheckTutorialScene(tb));
    check.Add(CheckTutorialEnemies(t));
    check.Add(CheckTutorialFriends(t.friends, record.tutorialMiscController.get()));
    check.AcceptOrRefuse("Tutorial_1");
}

}  // namespace velkor
