// The hub's main buttons, its menus and pop-ups (the settings half's excepted), the loading
// panel, the two touch blockers and, in debug builds, the developer test panel.
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/hub/MainMenuMovingMenusController.h"
#include "game/progression/QuestViewerDefault.h"
#include "game/progression/SkinPager.h"
#include "game/progression/UpgradeManager.h"
#include "game/scenes/AptBuild.h"
#include "game/scenes/AptTuning.h"
#include "game/scenes/CustomizeMenu.h"
#include "game/scenes/SceneValidator.h"
#include "game/scenes/UpgradesMenu.h"
#include "game/scenes/ScreenLook.h"
#include "game/services/ShareScreenshot.h"

namespace velkor {

namespace {

using namespace screenlook;

#ifdef NDEBUG
// The flag is tested with a plain if, so the test panel's code is compiled in both kinds of build
// and has to stay valid in both; with NDEBUG set it just does not run.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

constexpr const char* kHubSheet = "Art/UI/hub_menus";
// Menus are laid out from the centre, so half of this is the edge: a title sits at y = 172 - 22 =
// 150 and the back button at (-312 + 50, -172 + 20) = (-262, -152). A new size moves whatever is
// placed from kMenuSize.
constexpr Vector2 kMenuSize{624, 344};  // covers the main view, its labels too

// Builds the menus half in one go and is then thrown away. What must last is stored in the
// interface or in AptBuild, and the click listeners are bound to the interface or the manager, not
// to this object, so it can be a temporary.
class Builder {
  public:
    Builder(AptBuild& build, AptGUIManager& gui, Transform& root)
        : build_(build), gui_(gui), root_(root) {}

    // The order matters. labels_ must be set before MainButtons and PopUps, which put held strings
    // under it, and menus_ before Customize, since Menu dereferences it. Pop-ups, the loading
    // panel and the global blocker are added to the root after the menus layer, which keeps them
    // later in the hierarchy than the menus they have to cover.
    void Build() {
        // Without a tuning the interface keeps the links it already has, and the arcade button
        // stays hidden by the default of arcadeHidden_.
        if (build_.tuning) {
            gui_.links = build_.tuning->links;
            arcadeHidden_ = build_.tuning->arcadeHidden;
        }
        // Active, so each label is looked up; its texts are never drawn.
        labels_ = &Ui::Full(root_, "Labels")->transform();
        MainButtons();
        GameObject* layer = Ui::Full(root_, "Menus");
        build_.menusRoot = &layer->transform();
        menus_ = &layer->transform();
        Customize();
        Upgrades();
        Credits();
        Music();
        // Made between the menus layer and the pop-ups, so in root order it follows the menus and
        // precedes the pop-ups.
        gui_.touchBlocker = &MakeTouchBlocker(root_, "TouchBlocker")->gameObject();
        PopUps();
        if (kDebugBuild) TestPanel();
        Loading();
        GlobalBlocker();
        Screenshot();
    }

  private:
    using Op = void (AptGUIManager::*)();
    using ManagerOp = void (AptManager::*)();

    // The two overloads are told apart by the class of the member pointer, so a call reads the
    // same whether the interface or the manager handles the click. A bare nullptr fits both and
    // would be ambiguous.
    void OnClick(engine::Button* b, Op op) { b->onClick.AddListener(&gui_, op); }
    // Without a manager the button is still made but gets no listener, so pressing it calls
    // nothing.
    void OnClick(engine::Button* b, ManagerOp op) {
        if (AptManager* m = build_.manager) b->onClick.AddListener(m, op);
    }

    // A main button: an icon over its label.
    engine::Button* MainButton(Transform& parent, const std::string& name, const char* key,
                               const char* icon, Vector2 at, Color accent, Op op) {
        // The button is created with an empty label, and the key is attached below to its "Text"
        // child, which is also moved down to y = -16 to leave room for the icon at y = 7. If that
        // child is absent, the button keeps its icon and click but has no label.
        engine::Button* b = Ui::Button(parent, name, "", at, {92, 52}, accent);
        Transform& t = b->transform();
        if (Transform* text = t.Find("Text")) {
            auto& rt = engine::RectTransform::Of(text->gameObject());
            rt.SetAnchoredPosition({0, -16});
            rt.sizeDelta = {90, 14};
            text->gameObject().AddComponent<LocalizedText>()->key = key;
        }
        ui_.Icon(t, "Icon", sheet(icon), {0, 7}, 2);
        OnClick(b, op);
        return b;
    }

    void MainButtons() {
        // The room's sliding panel carries the buttons and the apartment view together, so one
        // slide moves both; without a room they stand on their own.
        GameObject* panel = build_.mainButtons ? build_.mainButtons : Ui::Full(root_, "MainButtons");
        Transform& m = panel->transform();
        // The panel is written back, so later builders find one here whether the room supplied it
        // or it was just made.
        build_.mainButtons = panel;
        gui_.mainButtons = panel;

        Ui::Title(m, "Title", "hub_title", 32, {0, 132}, kMagenta);
        // The money, top left; the games-service name, top right; the version, bottom right.
        gui_.currentPixelsString = Ui::Held(*labels_, "CurrentPixelsString", "pixels");
        // The interface keeps a list because the money appears in more than one place: this text
        // is the first entry, and Upgrades adds the one on the shop's page.
        gui_.currentPixelsTexts.push_back(Ui::Written(m, "CurrentPixels", "", 12, kGold,
                                                      {-230, 160}, {160, 14}, TextAnchor::MiddleLeft));
        gui_.gPGLoginText = Ui::Written(m, "GPGLoginText", "", 12, kMint, {230, 160}, {160, 14},
                                        TextAnchor::MiddleRight);
        gui_.gPGNotSignedInTextString = Ui::Held(*labels_, "GPGNotSignedInString", "hub_not_signed_in");
        gui_.versionText = Ui::Written(m, "VersionText", "", 12, kSteel, {250, -166}, {120, 12},
                                       TextAnchor::MiddleRight);

        engine::Button* play =
            Ui::Button(m, "PlayButton", "hub_play", {0, 64}, {160, 40}, kMint);
        ui_.Icon(play->transform(), "Icon", sheet("icon_play"), {-58, 0});
        OnClick(play, &AptGUIManager::OpenGameModeMenu);

        struct Main {
            const char* name;
            const char* key;
            const char* icon;
            Color accent;
            Op op;
        };
        // The two tables are read side by side: entries with the same index share a column, this
        // table giving the upper button and row2 the lower.
        const Main row[] = {
            {"CustomizeButton", "customize", "icon_customize", kPink, &AptGUIManager::ToggleCustomize},
            {"UpgradesButton", "upgrades", "icon_upgrades", kGold, &AptGUIManager::ToggleUpgrades},
            {"ApartmentButton", "apartment", "icon_apartment", kCyan, &AptGUIManager::ToggleApartment},
            {"StatsButton", "hub_stats", "icon_stats", kMint, &AptGUIManager::ToggleStats},
        };
        const Main row2[] = {
            {"SettingsButton", "hub_settings", "icon_settings", kSteel, &AptGUIManager::ToggleSettings},
            {"GamesServiceButton", "hub_games_service", "icon_games_service", kGold,
             &AptGUIManager::GameCenterMenu},
            {"CreditsButton", "hub_credits", "icon_credits", kPink, &AptGUIManager::ToggleCredits},
            {"QuitButton", "quit", "icon_quit", kRed, &AptGUIManager::ToggleQuitMenu},
        };
        // The count is fixed at 4 and must match the length of both tables. x runs -150, -50, 50,
        // 150; buttons 92 wide leave gaps of 8, and the rows at -2 and -62, 52 tall, also leave 8.
        // A fifth column would need these numbers changed.
        for (size_t i = 0; i < 4; ++i) {
            float x = -150 + 100 * static_cast<float>(i);
            MainButton(m, row[i].name, row[i].key, row[i].icon, {x, -2}, row[i].accent, row[i].op);
            MainButton(m, row2[i].name, row2[i].key, row2[i].icon, {x, -62}, row2[i].accent,
                       row2[i].op);
        }
        engine::Button* arcade =
            Ui::Button(m, "ArcadeButton", "hub_arcade", {0, -112}, {120, 24}, kViolet);
        OnClick(arcade, &AptManager::GoToInvaders);
        // The button is built and wired even when hidden, so showing it later takes no more than
        // activating it.
        arcade->gameObject().SetActive(!arcadeHidden_);
        if (kDebugBuild)
            OnClick(Ui::Button(m, "TestButton", "hub_test", {-260, -160}, {60, 20}, kSlate),
                    &AptGUIManager::ToggleTest);
        // Of the buttons made here, only play is put on this list; the others are not added to it
        // one by one.
        gui_.stuffToDisableForScreenshot.emplace_back(&play->gameObject());
    }

    // A full-screen menu, hidden, with its title and a back button that calls `close`.
    GameObject* Menu(const std::string& name, const char* title, Color frame, Op close) {
        // Created inactive under the menus layer. The back button calls `close`, for which callers
        // pass the same toggle that opens the menu, so one method serves both ways; passing
        // another menu's toggle would leave this one without a way back.
        GameObject* p = Ui::Panel(*menus_, name, {0, 0}, kMenuSize, frame, false);
        Ui::Title(p->transform(), "Title", title, 24, {0, kMenuSize.y / 2 - 22}, frame);
        OnClick(Ui::Button(p->transform(), "BackButton", "back", {-kMenuSize.x / 2 + 50,
                                                                  -kMenuSize.y / 2 + 20},
                           {80, 24}, kCyan),
                close);
        return p;
    }

    void Customize() {
        GameObject* menu = Menu("Customize", "customize", kPink, &AptGUIManager::ToggleCustomize);
        // The two figures come from the room and are null if it was not built first. The pagers
        // returned here are what BuildApartmentScene afterwards copies into the global record.
        CustomizeMenu made =
            BuildCustomizeMenu(menu->transform(), build_.heroApartment, build_.dogApartment);
        gui_.customize = menu;
        gui_.thePlayerSkinsManager = made.heroPager;
        gui_.theDogSkinsManager = made.dogPager;
    }

    void Upgrades() {
        GameObject* menu = Menu("Upgrades", "upgrades", kGold, &AptGUIManager::ToggleUpgrades);
        Transform& m = menu->transform();
        // The shop with its two tabs; the hub switches its pages and blocks and shows its pop-ups.
        UpgradesMenu shop = BuildUpgradesMenu(m);
        // The tab buttons belong to the shop, but their clicks go to the interface, which is why
        // it is given both pages and both "chosen" markers below: switching a tab concerns all
        // four.
        OnClick(shop.powerupUpgradesButton, &AptGUIManager::SwitchToPowerupUpgrades);
        OnClick(shop.pixelUpgradesButton, &AptGUIManager::SwitchToPixelUpgrades);
        gui_.powerupUpgrades = shop.powerupUpgrades;
        gui_.pixelUpgrades = shop.pixelUpgrades;
        gui_.powerupUpgradesButtonChosen = shop.powerupUpgradesButtonChosen;
        gui_.pixelUpgradesButtonChosen = shop.pixelUpgradesButtonChosen;
        gui_.doubleCoinsLockedMenu = shop.doubleCoinsLockedMenu;
        gui_.buyDoubleCoinsMenu = shop.buyDoubleCoinsMenu;
        gui_.upgradeDoubleCoinsMenu = shop.upgradeDoubleCoinsMenu;
        gui_.tripleCoinsLockedMenu = shop.tripleCoinsLockedMenu;
        gui_.buyTripleCoinsMenu = shop.buyTripleCoinsMenu;
        gui_.upgradeTripleCoinsMenu = shop.upgradeTripleCoinsMenu;
        // The signals are connected straight through this pointer, so the shop has to come with a
        // manager. Results of a purchase reach the interface this way, and the pop-ups that three
        // of the handlers are named for are made later, in PopUps; that is early enough, as the
        // signals matter only once the hub runs.
        UpgradeManager* manager = shop.upgradeManager;
        gui_.theUpgradeManager = manager;
        manager->onToggleUpgradeMaxedOut.Connect(&gui_, &AptGUIManager::ToggleUpgradeMaxedOut);
        manager->onToggleNotEnoughMoney.Connect(&gui_, &AptGUIManager::ToggleNotEnoughMoney);
        manager->onToggleUpgradeSuccessful.Connect(&gui_, &AptGUIManager::ToggleUpgradeSuccessful);
        manager->onUpdatePixelUpgrades.Connect(&gui_, &AptGUIManager::UpdatePixelUpgrades);
        // The money, on the shop's page too.
        gui_.currentPixelsTexts.push_back(Ui::Written(m, "CurrentPixels", "", 12, kGold,
                                                      {200, -kMenuSize.y / 2 + 20}, {160, 14},
                                                      TextAnchor::MiddleRight));
        gui_.upgrades = menu;
    }

    void Credits() {
        // The room made the credit pages; their links join them.
        GameObject* menu = build_.creditsMenu ? build_.creditsMenu
                                              : Menu("Credits", "hub_credits", kPink,
                                                     &AptGUIManager::ToggleCredits);
        Transform& m = menu->transform();
        // As with the main panel, the menu is written back so that a menu made here is known to
        // later builders too.
        build_.creditsMenu = menu;
        struct Link {
            const char* name;
            const char* key;
            Op op;
        };
        const Link links[] = {
            {"WebsiteButton", "hub_link_website", &AptGUIManager::QuorrelWebsite},
            {"TwitterButton", "hub_link_twitter", &AptGUIManager::QuorrelTwitter},
            {"FacebookButton", "hub_link_facebook", &AptGUIManager::QuorrelFacebook},
            {"AerobicsButton", "hub_link_video_1", &AptGUIManager::Aerobics},
            {"SecondVideoButton", "hub_link_video_2", &AptGUIManager::SecondVideo},
            {"MusicButton", "hub_music", &AptGUIManager::ToggleMusicMenu},
        };
        // x runs from -200 to 200 in steps of 80, and buttons 76 wide leave gaps of 4. The loop
        // follows the table's length, but the width does not: a seventh link would be centred at
        // 280 and reach 318, past the menu's edge at 312.
        for (size_t i = 0; i < std::size(links); ++i) {
            float x = -200 + 80 * static_cast<float>(i);
            OnClick(Ui::Button(m, links[i].name, links[i].key, {x, -kMenuSize.y / 2 + 92},
                               {76, 22}, kCyan),
                    links[i].op);
        }
        gui_.credits = menu;
    }

    // Opened from the credits' last link, whose toggle is also this menu's back action.
    void Music() {
        GameObject* menu = Menu("Music", "hub_music", kMint, &AptGUIManager::ToggleMusicMenu);
        Transform& m = menu->transform();
        Ui::Label(m, "Body", "hub_music_body", 12, kCream, {0, 60}, {520, 14});
        const std::pair<const char*, Op> pages[] = {
            {"hub_link_music_1", &AptGUIManager::MusicianPage1},
            {"hub_link_music_2", &AptGUIManager::MusicianPage2},
            {"hub_link_music_3", &AptGUIManager::MusicianPage3},
        };
        // The buttons stand at y = 20, -14 and -48, 26 tall with gaps of 8, and are named
        // MusicPage1 to MusicPage3. The count is fixed, so a fourth page needs the bound raised as
        // well as a table entry.
        for (size_t i = 0; i < 3; ++i)
            OnClick(Ui::Button(m, "MusicPage" + std::to_string(i + 1), pages[i].first,
                               {0, 20 - 34 * static_cast<float>(i)}, {180, 26}, kMint),
                    pages[i].second);
        gui_.music = menu;
    }

    // A framed pop-up, hidden, with its title and a line of text (keys).
    GameObject* PopUp(const std::string& name, const char* title, const char* body, Color frame,
                      Vector2 size = {300, 140}) {
        // Pop-ups hang from the root and not from the menus layer, so one can show over an open
        // menu, as the purchase results do over the shop.
        GameObject* p = Ui::Panel(root_, name, {0, 0}, size, frame, false);
        // Remembered for PopUpButton, which places its buttons by the size of the latest pop-up.
        // Add a pop-up's buttons before making the next one, or they are placed by the wrong
        // height.
        size_ = size;
        Ui::Title(p->transform(), "Title", title, 24, {0, size.y / 2 - 22}, frame)
            ->rectTransform()
            .sizeDelta.x = size.x - 8;
        // An empty or null body makes no label; the games-service pop-up uses this to put its own
        // login text in that space.
        if (body && *body)
            Ui::Label(p->transform(), "Body", body, 12, kCream, {0, size.y / 2 - 50},
                      {size.x - 20, 14});
        return p;
    }
    // Places a button in the bottom row, 18 units above the lower edge: y is -70 + 18 = -52 in a
    // pop-up 140 tall and -57 in one 150 tall. A null op leaves the click unbound, so the caller
    // can attach a method of another class.
    engine::Button* PopUpButton(GameObject* p, const std::string& name, const char* label,
                                float x, Color accent, Op op, float width = 84) {
        engine::Button* b =
            Ui::Button(p->transform(), name, label, {x, -size_.y / 2 + 18}, {width, 24}, accent);
        if (op) OnClick(b, op);
        return b;
    }

    void PopUps() {
        using G = AptGUIManager;
        GameObject* quit = PopUp("QuitMenu", "quit_title", "quit_body", kRed);
        // Quitting belongs to the manager, which PopUpButton's op type cannot name, so null goes
        // in and the listener is added through the other OnClick.
        OnClick(PopUpButton(quit, "YesButton", "quit", -60, kRed, nullptr),
                &AptManager::QuitGame);
        PopUpButton(quit, "NoButton", "back", 60, kCyan, &G::ToggleQuitMenu);
        gui_.quitMenu = quit;

        // This pop-up and the next two answer the shop's signals connected in Upgrades. Their
        // single button calls the same toggle as the signal, so the toggle has to work in both
        // directions.
        GameObject* poor =
            PopUp("NotEnoughMoney", "not_enough_pixels_title", "not_enough_pixels_body", kRed);
        PopUpButton(poor, "BackButton", "back", 0, kCyan, &G::ToggleNotEnoughMoney);
        gui_.notEnoughMoney = poor;
        GameObject* maxed = PopUp("UpgradeMaxedOut", "hub_maxed_title", "hub_maxed_body", kGold);
        PopUpButton(maxed, "BackButton", "back", 0, kCyan, &G::ToggleUpgradeMaxedOut);
        gui_.upgradeMaxedOut = maxed;
        GameObject* bought =
            PopUp("UpgradeSuccessful", "hub_upgraded_title", "hub_upgraded_body", kMint);
        PopUpButton(bought, "ContinueButton", "continue", 0, kMint, &G::ToggleUpgradeSuccessful);
        gui_.upgradeSuccessful = bought;

        // The three choices lead on: yes is bound to the rating menu, no to the feedback menu,
        // both made just below. At -100, 0 and 100 with a width of 84, the buttons leave gaps of
        // 16 and end at 142, inside the half width of 160.
        GameObject* prompt = PopUp("RateGamePrompt", "hub_rate_prompt_title",
                                   "hub_rate_prompt_body", kPink, {320, 140});
        PopUpButton(prompt, "YesButton", "hub_rate_prompt_yes", -100, kMint, &G::ShowRateGameMenu);
        PopUpButton(prompt, "NoButton", "hub_rate_prompt_no", 0, kGold, &G::ShowLeaveFeedbackMenu);
        PopUpButton(prompt, "CloseButton", "later", 100, kCyan, &G::CloseRateGamePrompt);
        gui_.rateGamePrompt = prompt;
        GameObject* rate =
            PopUp("RateGameMenu", "hub_rate_title", "hub_rate_body", kMint, {320, 140});
        PopUpButton(rate, "NowButton", "hub_rate_now", -100, kMint, &G::RateNow);
        PopUpButton(rate, "LaterButton", "later", 0, kCyan, &G::RateLater);
        PopUpButton(rate, "NeverButton", "hub_never", 100, kSlate, &G::RateNever);
        gui_.rateGameMenu = rate;
        GameObject* feedback =
            PopUp("LeaveFeedbackMenu", "hub_feedback_title", "hub_feedback_body", kGold, {320, 140});
        PopUpButton(feedback, "NowButton", "hub_feedback_now", -100, kGold, &G::FeedbackNow);
        PopUpButton(feedback, "LaterButton", "later", 0, kCyan, &G::FeedbackLater);
        PopUpButton(feedback, "NeverButton", "hub_never", 100, kSlate, &G::FeedbackNever);
        gui_.leaveFeedbackMenu = feedback;

        GameObject* tutorial = PopUp("AptTutorialStart", "hub_apt_tutorial_title",
                                     "hub_apt_tutorial_body", kCyan, {340, 150});
        // The first body line is at 75 - 50 = 25, so this one, 14 tall at y = 6, leaves 5 units
        // between them. A different pop-up height would move the first line but not this one.
        Ui::Label(tutorial->transform(), "Body2", "hub_apt_tutorial_body_2", 12, kCream, {0, 6},
                  {320, 14});
        PopUpButton(tutorial, "OkButton", "continue", 0, kMint, &G::DisableAptStartTutorial);
        gui_.aptTutorialStart = tutorial;

        GameObject* games =
            PopUp("GPGMenu", "hub_games_service", "", kGold, {320, 150});
        gui_.gPGMenuLoginTextString = Ui::Held(*labels_, "GPGMenuLoginString", "hub_signed_in_as");
        gui_.gPGMenuLoginText = Ui::Written(games->transform(), "LoginText", "", 12, kMint,
                                            {0, 30}, {300, 14});
        // Not made through PopUpButton, which would put it in the bottom row with sign-out and
        // close. The pair at -70 and 70, each 130 wide, leaves 10 units in the middle.
        OnClick(Ui::Button(games->transform(), "LeaderboardsButton", "hub_leaderboards", {-70, 0},
                           {130, 24}, kGold),
                &G::OpenLeaderboards);
        OnClick(Ui::Button(games->transform(), "AchievementsButton", "hub_achievements", {70, 0},
                           {130, 24}, kGold),
                &G::OpenAchievements);
        PopUpButton(games, "SignOutButton", "hub_sign_out", -60, kRed, &G::SignOut);
        PopUpButton(games, "CloseButton", "back", 60, kCyan, &G::CloseGPGMenu);
        gui_.gPGMenu = games;
        GameObject* signIn =
            PopUp("SignInPrompt", "hub_sign_in_title", "hub_sign_in_body", kGold);
        PopUpButton(signIn, "SignInButton", "hub_sign_in", -60, kMint, &G::ConfirmSignInPromptAndroid);
        PopUpButton(signIn, "CloseButton", "back", 60, kCyan, &G::CloseSignInPromptAndroid);
        gui_.signInPromptAndoid = signIn;
    }

    // Called in debug builds only, so elsewhere the builder sets none of the interface's test
    // fields; code that uses them has to allow for empty ones.
    void TestPanel() {
        GameObject* panel = Ui::Panel(root_, "Test", {0, 0}, {420, 260}, kSlate, false);
        Transform& t = panel->transform();
        // The missions' overlay lives beside the panel, never inside a release build.
        gui_.questViewer = GameObject::Create("QuestViewer", &root_)->AddComponent<QuestViewerDefault>();
        Ui::Title(t, "Title", "hub_test", 24, {0, 108}, kSlate);
        gui_.currentPixelsTestText = Ui::Written(t, "Pixels", "PIXELS: 0", 12, kGold, {0, 84}, {300, 14});
        // An entry fills exactly one of the two pointers. The loop tries the manager's first and
        // otherwise binds the interface's, so an entry with neither would bind a null method, and
        // one with both would lose the second.
        struct Entry {
            const char* name;
            ManagerOp manager;
            Op gui;
        };
        const Entry entries[] = {
            {"+1K PIXELS", &AptManager::Add1KPixels, nullptr},
            {"+10K PIXELS", &AptManager::Add10KPixels, nullptr},
            {"ERASE PIXELS", &AptManager::ErasePixels, nullptr},
            {"ERASE SAVE", &AptManager::EraseSaveData, nullptr},
            {"ERASE MISSIONS", &AptManager::EraseQuestData, nullptr},
            {"ERASE LEVEL", &AptManager::EraseLevelData, nullptr},
            {"RESTART SCENE", &AptManager::RestartScene, nullptr},
            {"RESET ENEMY INTROS", nullptr, &AptGUIManager::ResetEnemyIntros},
            {"RESET TUTORIAL", nullptr, &AptGUIManager::ResetTutorial},
            {"CLOSE", nullptr, &AptGUIManager::ToggleTest},
        };
        // The panel is for developers only: its labels are not translated.
        for (size_t i = 0; i < std::size(entries); ++i) {
            // Even entries go left and odd ones right, and the whole-number division i / 2 gives
            // the row: entry 7 is in row 3, at x = 100 and y = 56 - 90 = -34. The tenth entry ends
            // at y = -64, so the 260-tall panel has room for one more row.
            Vector2 at{i % 2 ? 100.0f : -100.0f, 56 - 30 * static_cast<float>(i / 2)};
            // The last entry gets the accent colour, so CLOSE has to stay at the end of the table.
            engine::Button* b = Ui::Button(t, std::string("Test") + std::to_string(i), "", at,
                                           {180, 24}, i + 1 == std::size(entries) ? kCyan : kSlate);
            // The label is written straight into the text, as the button was made with no key; a
            // missing text child leaves the button working but blank.
            if (Transform* text = b->transform().Find("Text"))
                if (auto* label = text->gameObject().GetComponent<engine::Text>())
                    label->text = entries[i].name;
            if (entries[i].manager) OnClick(b, entries[i].manager);
            else OnClick(b, entries[i].gui);
        }
        gui_.test = panel;
    }

    void Loading() {
        GameObject* screen = Ui::Full(root_, "LoadingScreen", false);
        // The backdrop takes raycasts, so while the panel is up touches stop here and do not reach
        // the menus behind it.
        Ui::Fill(screen->transform(), "Backdrop", kNight, {0, 0}, {1280, 720})->raycastTarget = true;
        Ui::Title(screen->transform(), "Title", "loading", 24, {0, 8}, kCyan);
        Ui::Fill(screen->transform(), "Bar", kViolet, {0, -16}, {120, 4});
        gui_.loadingScreen = screen;
    }

    // Invisible, over everything: no touch lands while the apartment view slides.
    void GlobalBlocker() {
        engine::Image* block = engine::DefaultControls::CreateImage(
            root_, "GlobalTouchBlocker", Color::FromHex(0x000000, 0.0f), {0, 0}, {0, 0});
        // Negative insets push the edges outward, 320 units at the sides and 180 above and below,
        // so a parent of 640 by 360 gets a blocker of 1280 by 720 that also covers the margins
        // around it.
        block->rectTransform().Stretch(-320, -180, -320, -180);
        // Starts inactive, since an active one would block the hub from the first frame.
        block->gameObject().SetActive(false);
        gui_.globalTouchBlocker = &block->gameObject();
    }

    // The hub's picture leaves the buttons out; the screens take part in every capture.
    void Screenshot() {
        // The component sits on the interface's own object, so it lasts as long as the handlers it
        // is connected to. Those handlers can use the list that MainButtons put the play button
        // on.
        auto* shot = gui_.gameObject().AddComponent<ShareScreenshot>();
        shot->apartmentScene = true;
        // Without a camera in build the field keeps its default; the rest of the setup goes ahead.
        if (build_.camera) shot->mainCamera = build_.camera->GetComponent<engine::Camera>();
        shot->onPrepareForScreenshot.Connect(&gui_, &AptGUIManager::PrepareForScreenshot);
        shot->onScreenshotDone.Connect(&gui_, &AptGUIManager::ScreenshotDone);
        build_.share = shot;
    }

    // Gives null when the sheet did not load, so a missing sheet costs the icons and not the
    // menus.
    SpritePtr sheet(const char* name) const { return hub_ ? hub_->Find(name) : nullptr; }

    AptBuild& build_;
    AptGUIManager& gui_;
    Transform& root_;
    Transform* menus_ = nullptr;
    Transform* labels_ = nullptr;
    Ui ui_;
    // Loaded once when the builder is made and held for the length of the build, so the icon
    // lookups share one sheet.
    engine::SpriteSheetPtr hub_ = engine::Resources::LoadSheet(kHubSheet);
    Vector2 size_{300, 140};
    bool arcadeHidden_ = true;
};

}  // namespace

// Does nothing without an interface or canvas, as the builder holds references to both. A missing
// manager is accepted: the buttons bound to it then simply get no listener.
void BuildAptMenus(AptBuild& build) {
    AptGUIManager* gui = build.gui;
    if (!gui || !build.canvas) return;
    gui->theAptManager = build.manager;
    Builder(build, *gui, build.canvas->transform()).Build();
}

// Gathers the problems instead of stopping at the first, so one run reports them together; an
// empty list means the checks passed. Parts are looked at only if the interface exists, and links
// only if there is a tuning.
std::vector<std::string> CheckAptMenus(const AptBuild& build) {
    SceneValidator v;
    const AptGUIManager* gui = build.gui;
    v.Need(gui != nullptr, "AptGUIManager", "component", "the hub's interface must exist");
    if (gui) {
        // Holds addresses of the interface's fields, so the loop can test each one and report it
        // by name. Not every part is listed; a newly required panel has to be added here to be
        // checked.
        const std::pair<const char*, const AptGUIManager::Object*> parts[] = {
            {"touchBlocker", &gui->touchBlocker},   {"globalTouchBlocker", &gui->globalTouchBlocker},
            {"mainButtons", &gui->mainButtons},     {"loadingScreen", &gui->loadingScreen},
            {"quitMenu", &gui->quitMenu},           {"aptTutorialStart", &gui->aptTutorialStart},
            {"customize", &gui->customize},         {"upgrades", &gui->upgrades},
        };
        for (const auto& [field, ref] : parts)
            v.Need(static_cast<bool>(*ref), "AptGUIManager", field, "must be built");
    }
    if (build.tuning) {
        const AptLinksTuning& l = build.tuning->links;
        const std::pair<const char*, const std::string*> links[] = {
            {"musicianPage1", &l.musicianPage1}, {"musicianPage2", &l.musicianPage2},
            {"musicianPage3", &l.musicianPage3}, {"website", &l.website},
            {"twitter", &l.twitter},             {"facebook", &l.facebook},
            {"video1", &l.video1},               {"video2", &l.video2},
        };
        // rfind with start 0 can match only at the very front, so this is a "begins with" test: an
        // address with plain http fails, as does one with https further in. The empty case is
        // tested first and skips the rest.
        for (const auto& [field, url] : links)
            v.Need(url->empty() || (url->rfind("https://", 0) == 0 &&
                                    engine::UrlOpener::Acceptable(*url)),
                   "AptTuning", std::string("links.") + field,
                   "must be empty or an https address without spaces, is \"" + *url + "\"");
        const std::string& mail = l.feedbackMail;
        // "?" and "&" are refused because in a mailto link they begin and separate extra fields
        // such as a subject, so the text would no longer be just an address. The prefix is added
        // before the last test so that the whole link is judged.
        v.Need(mail.empty() || (mail.find('@') != std::string::npos &&
                                mail.find_first_of("?&") == std::string::npos &&
                                engine::UrlOpener::Acceptable("mailto:" + mail)),
               "AptTuning", "links.feedbackMail",
               "must be empty or one mail address, is \"" + mail + "\"");
    }
    return v.problems();
}

}  // namespace velkor
