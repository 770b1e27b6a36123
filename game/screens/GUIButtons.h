/*
 * Declares the run canvas's button component around a single macro list. The list is expanded four
 * times: into the Handler ids, the handler count, one small method per button and, in the source
 * file, the table of targets and sounds. A button's method passes its id to Press, which reads the
 * matching row, forwards the call and plays the sound. Because the expansions share one list, an
 * entry added or moved there changes them together.
 */
#pragma once
// What the run canvas's buttons are bound to. Every handler forwards the press to the run
// controller or the run screens, then plays one of this component's two interface sounds; the
// start button adds a haptic selection pulse after its sound.
#include <array>
#include <cstddef>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velkor {

// Declarations are enough here, since a row stores only pointers to members. The source file
// includes both full classes to take and call those pointers.
class GameManager;
class GUIManager;

// The handlers: name, the class it forwards to, the operation, the sound after it.
#define VELKOR_RUN_BUTTONS(X)                                                              \
    X(PauseButton, GameManager, PauseGame, Select)                                         \
    X(PauseMenuResumeButton, GameManager, BeforeResumeGame, Select)                        \
    X(PauseMenuRestartButton, GUIManager, GUIRestartButton, Warning)                       \
    X(PauseMenuGoToApartmentButton, GUIManager, GUISafehouseButton, Warning)               \
    X(PopUpRestartMenuRestartButton, GameManager, ResetFromPause, Select)                  \
    X(PopUpRestartMenuCancelButton, GUIManager, GUICancelRestart, Select)                  \
    X(PopUpSafehouseMenuGoToApartmentButton, GameManager, LoadApartmentFromPause, Select)  \
    X(PopUpSafehouseMenuCancelButton, GUIManager, GUICancelSafehouse, Select)              \
    X(PopUpQuitMenuQuitButton, GameManager, QuitGame, Select)                              \
    X(PopUpQuitMenuCancelButton, GUIManager, GUICancelQuit, Select)                        \
    X(PopUpStartMenuStartButton, GameManager, StartGame, SelectThenPulse)                  \
    X(DeadMenuStatsNextButton, GUIManager, GUIDeadNext, Select)                            \
    X(DeadMenuShareAScreenshot, GameManager, ShareScoreScreenshot, Select)                 \
    X(DeadMenuObjectivesNextButton, GUIManager, GUIDeadFinal, Select)                      \
    X(DeadMenuRestartButton, GameManager, ResetFromDead, Select)                           \
    X(DeadMenuGoToApartmentButton, GameManager, LoadApartment, Select)                     \
    X(DeadMenuGoToUpgradesButton, GameManager, LoadUpgrades, Select)                       \
    X(LoadCustomize, GameManager, LoadCustomize, Select)                                   \
    X(DeadMenuChangeGMButton, GameManager, CycleGameMode, Select)                          \
    X(DeadMenuChangeGWButton, GameManager, CycleGameLevel, Select)                         \
    X(DeadMenuAllBoostsButton, GUIManager, ToggleAllBoostsMenu, Select)                    \
    X(PopUpBoostsMenuFloppyRegenButton, GameManager, BuyFloppyRestore, Select)             \
    X(PopUpBoostsMenuTrippleJumpButton, GameManager, BuyTripleJump, Select)                \
    X(PopUpBoostsMenuFourFloppiesButton, GameManager, BuyFourFloppies, Select)             \
    X(PopUpBoostsMenuFriendStartButton, GameManager, BuyStartWithAFriend, Select)          \
    X(PopUpBoostsMenuMoreDashButton, GameManager, BuySpawnMoreDash, Select)                \
    X(PopUpBoostsMenuRandomBoostButton, GameManager, BuyRandomBoost, Select)               \
    X(PopUpBoostsMenuBackButton, GUIManager, ToggleAllBoostsMenu, Select)                  \
    X(PopUpBoostBoughtContinueButton, GUIManager, CloseBoostBoughtMenu, Select)            \
    X(PopUpNotEnoughPixelsErrorBackButton, GUIManager, ToggleNotEnoughMoney, Select)       \
    X(PopUpBoostsReminderBuyRandomBoostButton, GameManager, BuyDiscountedRandomBoost, Select) \
    X(PopUpBoostsReminderMoreBoootsButton, GUIManager, MoreBoostsFromBoostsReminder, Select) \
    X(PopUpBoostsReminderBackButton, GUIManager, HideBoostsReminder, Select)               \
    X(PopUpBoostsTutorialGetRandomBoostButton, GameManager, GetFreeRandomBoost, Select)    \
    X(PopUpUpgradesReminderGoToUpgradesButton, GameManager, LoadUpgrades, Select)          \
    X(PopUpUpgradesReminderCancelButton, GUIManager, HideUpgradesReminder, Select)         \
    X(PopUpPixelUpgradesReminderGoToPixelUpgradesButton, GameManager, LoadPixelUpgrades, Select) \
    X(PopUpLevelUpContinueButton, GUIManager, GUIDeadFinal, Select)                        \
    X(PopUpLevelUpGoHomeButton, GameManager, LoadHome, Select)                             \
    X(PopUpLevelUpContinueToNewPixelsButton, GUIManager, OpenNewPixelsMenuAfterLevelUp, Select) \
    X(PopUpNewGameModeContinueButton, GUIManager, OpenLvlUpMenuAfterNewGameMode, Select)   \
    X(PopUpNewGameWorldContinueButton, GUIManager, OpenLvlUpMenuAfterNewGameWorld, Select) \
    X(PopUpNewPixelsGoToPixelsButton, GameManager, LoadPixelUpgrades, Select)              \
    X(PopUpNewPixelsContinueButton, GUIManager, OpenLvlUpMenuAfterNewPixels, Select)

// The sound a handler plays after forwarding.
enum class UISound { Select, Warning, SelectThenPulse };

// An instance holds just its two sound sources. The button data sits in one static table shared by
// all instances.
class GUIButtons : public engine::Component {
  public:
    // The values run from 0 in list order without gaps: PauseButton is 0, PauseMenuResumeButton is
    // 1. Reordering the list renumbers them, so a stored number would then name another button.
    enum class Handler : std::size_t {
#define VELKOR_RUN_BUTTON_ID(name, target, op, sound) name,
        VELKOR_RUN_BUTTONS(VELKOR_RUN_BUTTON_ID)
#undef VELKOR_RUN_BUTTON_ID
    };
    // One row per handler: exactly one of the two targets is set.
    struct Row {
        // Equals the row's own index, since both come from the same list entry.
        Handler handler;
        // The handler's name as spelled in the list, used to prefix the warning when the target is
        // missing. It points to a string literal, so nothing owns or frees it.
        const char* name;
        // Null in a row that goes to the screens. Press tests this field first and looks at the
        // other only when it is null.
        void (GameManager::*run)();
        // Null in a row that goes to the run controller. DeadMenuStatsNextButton, for example, has
        // GUIDeadNext here and null in run.
        void (GUIManager::*screens)();
        UISound sound;
    };
    // An entry contributes +1 after the leading 0, so a list of three would read 0 +1 +1 +1 = 3.
    // The table's array size follows the list without a number to keep up to date.
    static constexpr std::size_t kHandlerCount = 0
#define VELKOR_RUN_BUTTON_COUNT(name, target, op, sound) +1
        VELKOR_RUN_BUTTONS(VELKOR_RUN_BUTTON_COUNT)
#undef VELKOR_RUN_BUTTON_COUNT
        ;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<Row, kHandlerCount>& Table();

    // Scene data.
    engine::Ref<engine::AudioSource> uiSelect;
    // Played for the Warning rows, the two pause menu buttons that open a confirmation pop-up.
    engine::Ref<engine::AudioSource> uiError;

    // Both methods do nothing when their source is unset, so a scene may leave either sound out.
    void UISelectSound();
    void UIErrorSound();

    // Forwards to the handler's target, then plays its sound.
    void Press(Handler handler);
// Gives a button a method without arguments to bind to. The first entry becomes void PauseButton()
// { Press(Handler::PauseButton); }.
#define VELKOR_RUN_BUTTON_OP(name, target, op, sound) \
    void name() { Press(Handler::name); }
    VELKOR_RUN_BUTTONS(VELKOR_RUN_BUTTON_OP)
#undef VELKOR_RUN_BUTTON_OP

    // Closes the pop-up the button names; null closes nothing.
    void HideGenericPopUp(engine::GameObject* menu);

  private:
    // Also runs when the forward found no target, so the press is still heard.
    void PlayAfter(UISound sound);
};

}  // namespace velkor
