// The real hub with its parts together: the entry routing opening a menu over a bound camera and
// blocker, the first apartment visit and a later one at a higher level, and the language change
// reloading the hub in the new words.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/CameraEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hub/AptFurnitureManager.h"
#include "game/ui/LocalizedText.h"
#include "tests/game/hub/HubFixture.h"

namespace velkor::test {
namespace {

using engine::Settings;

class HubTogetherTest : public HubTest {
  protected:
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    // Clicks the shown button `name` under `root`, as the player would.
    static void Press(engine::GameObject* root, const std::string& name) {
        ASSERT_NE(root, nullptr);
        for (auto* b : root->GetComponentsInChildren<engine::Button>(true))
            if (b->name() == name && b->gameObject().activeInHierarchy())
                return b->onClick.Invoke();
        ADD_FAILURE() << "no shown button " << name;
    }
    engine::RetroTVSettings& tv() {
        return camera().GetComponent<engine::CameraEffects>()->settings.tv;
    }
    // 'a' animating in, 's' shown still, '.' hidden: one letter per piece, the first `n`.
    std::string Pieces(size_t n) {
        std::string out;
        const auto& pieces = engine::FindObjectOfType<AptFurnitureManager>()->stuffToUnlock;
        for (size_t i = 0; i < n && i < pieces.size(); ++i) {
            if (!pieces[i]->activeSelf())
                out += '.';
            else
                out += pieces[i]->GetComponent<engine::Animator>()->GetBool("justUnlocked") ? 'a'
                                                                                          : 's';
        }
        return out;
    }
    // The apartment button, then frames until the slide has ended.
    void SlideTheApartmentIn() {
        Press(gui().mainButtons.get(), "ApartmentButton");
        ASSERT_TRUE(gui().apartmentMoving);
        for (int f = 0; f < 600 && gui().apartmentMoving; ++f) tick();
        ASSERT_FALSE(gui().apartmentMoving) << "the slide ends";
        ASSERT_TRUE(gui().apartmentActive);
    }
    void FreshHub(int level) {
        restartRuntime();
        InstallSceneTable();
        MakeServices();
        rec().currentLevel = level;
        LoadHub();
        runFor(2.5);  // past the fade in
    }
};

TEST_F(HubTogetherTest, AnEntryDestinationOpensItsMenuOverTheBoundCameraAndBlocker) {
    using Menu = engine::Ref<engine::GameObject> AptGUIManager::*;
    struct Case {
        const char* what;
        void (GlobalSceneController::*go)();
        Menu menu;
        bool pixelPage;
    };
    const Case cases[] = {
        {"customize", &GlobalSceneController::GoToCustomize, &AptGUIManager::customize, false},
        {"upgrades", &GlobalSceneController::GoToUpgrades, &AptGUIManager::upgrades, false},
        {"pixel upgrades", &GlobalSceneController::GoToPixelUpgrades, &AptGUIManager::upgrades,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        InstallSceneTable();
        MakeServices();
        (scenes().*c.go)();
        LoadHub();
        const engine::Ref<engine::GameObject>& menu = gui().*c.menu;
        ASSERT_TRUE(Shown(menu));
        EXPECT_EQ(gui().activeMenu.get(), menu.get());
        EXPECT_TRUE(gui().anyMenuActive);
        EXPECT_TRUE(rec().menuEnabled);
        EXPECT_EQ(gui().pixelUpgradesActive, c.pixelPage);
        EXPECT_EQ(gui().theAptCameraController.get(), &camera());
        EXPECT_TRUE(gui().theMovingMenusController);

        // The camera's switch runs: its static now, the menu's softer picture after it.
        EXPECT_TRUE(tv().staticNoise) << "the camera's own start undid the menu's static";
        runFor(0.4);
        EXPECT_FALSE(tv().staticNoise);
        EXPECT_EQ(tv().sharpness, -0.5f);

        // A pop-up over the routed menu raises the blocker and the back key takes both away.
        gui().ToggleNotEnoughMoney();
        EXPECT_TRUE(Shown(gui().notEnoughMoney));
        EXPECT_TRUE(Shown(gui().touchBlocker)) << "the blocker was bound before the routing";
        gui().Cancel();
        runFor(0.5);
        EXPECT_FALSE(Shown(gui().notEnoughMoney));
        EXPECT_FALSE(Shown(gui().touchBlocker));
        EXPECT_TRUE(Shown(menu)) << "the menu under it stays";
    }
}

TEST_F(HubTogetherTest, TheFirstVisitExplainsTheRoomThenALaterVisitBringsTheNewPieces) {
    FreshHub(3);
    ASSERT_FALSE(Settings::HasKey(AptFurnitureManager::kVisitLevelKey));
    EXPECT_EQ(Pieces(4), "....");
    SlideTheApartmentIn();
    EXPECT_TRUE(Shown(gui().aptTutorialStart));
    EXPECT_FALSE(Shown(gui().globalTouchBlocker));
    EXPECT_EQ(Pieces(4), "....") << "the furniture waits for the explanation";
    EXPECT_FALSE(Settings::HasKey(AptFurnitureManager::kVisitLevelKey));

    Press(gui().aptTutorialStart.get(), "OkButton");
    EXPECT_FALSE(Shown(gui().aptTutorialStart));
    EXPECT_EQ(Pieces(4), "aa..") << "levels 2 and 3";
    EXPECT_EQ(Settings::GetInt(AptFurnitureManager::kVisitLevelKey), 3);
    EXPECT_TRUE(Playing(sound().furniturePop));
    EXPECT_TRUE(Playing(sound().applause));
    runFor(1);
    EXPECT_FALSE(Shown(gui().touchBlocker));

    // Two levels later: the old pieces stand from the start, the new ones come in.
    FreshHub(5);
    EXPECT_EQ(Pieces(5), "ss...");
    SlideTheApartmentIn();
    EXPECT_FALSE(Shown(gui().aptTutorialStart));
    EXPECT_EQ(Pieces(5), "ssaa.");
    EXPECT_EQ(Settings::GetInt(AptFurnitureManager::kVisitLevelKey), 5);
    EXPECT_TRUE(Playing(sound().furniturePop));
    EXPECT_TRUE(Playing(sound().applause));
}

TEST_F(HubTogetherTest, ALanguageChoiceReloadsTheHubOnceInItsWords) {
    struct Case {
        const char* key;
        const char* table;  // the table the reloaded hub speaks
    };
    const Case cases[] = {
        {"de", "localizedText_de.json"},
        {"auto", "localizedText_en.json"},  // the headless system language
        {"xx", "localizedText_en.json"},    // nothing changes but the reload
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FreshHub(1);
        int loads = 0;
        engine::SceneManager::AddSceneLoadedListener([&loads](engine::Scene& s) {
            loads += s.name() == "Apartment_1";
        });
        gui().OpenMenu(gui().settings.get());
        gui().ToggleLanguageShow();
        ASSERT_TRUE(Shown(gui().language));
        manager().ChangeLanguage(c.key);
        manager().ChangeLanguage("it");  // a second choice during the fade is ignored
        runFor(3);
        EXPECT_EQ(loads, 1);
        ASSERT_EQ(Active(), "Apartment_1");
        EXPECT_FALSE(manager().leaving()) << "the reloaded hub is a new one";
        EXPECT_EQ(LocalizationManager::instance->currentFileName(), c.table);
        LocalizedText* play = nullptr;
        for (auto* t : engine::FindObjectsOfType<LocalizedText>())
            if (t->key == "hub_play") play = t;
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->GetComponent<engine::Text>()->text,
                  LocalizationManager::instance->GetLocalizedValue("hub_play"));
        EXPECT_FALSE(Shown(gui().language));
    }
}

}  // namespace
}  // namespace velkor::test
