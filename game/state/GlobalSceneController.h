#pragma once
// Where the loading scene goes next, as a set of route flags. One persistent instance,
// GlobalSceneController::scenes; a later duplicate destroys its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace velkor {

class GlobalSceneController : public engine::Component {
  public:
    static engine::Ref<GlobalSceneController> scenes;

    // For the sound service, which leaves the music silent when muted: a route begins, and the
    // destination has arrived.
    engine::Signal<> onStartLoadingMusic;
    engine::Signal<> onStopLoadingMusic;

    bool goToEndless1 = false;
    bool goToEndless2 = false;
    bool goToApartment1 = false;
    bool goToCustomize = false;
    bool goToUpgrades = false;
    bool goToPixelUpgrades = false;
    bool goToStats = false;
    bool goHome = false;
    bool goToInvaders = false;

    void Awake() override;
    void OnDestroy() override;

    // Each starts the loading music, clears every flag and sets its route.
    void GoToEndless1();
    void GoToEndless2();
    void GoToApartment1();
    void GoToCustomize();
    void GoToUpgrades();
    void GoToPixelUpgrades();
    void GoToStats();
    void GoHome();
    void GoToInvaders();

    // The destination scene has started: the route is over.
    void LevelLoaded();
    void ResetDestinationBools();

  private:
    void BeginRoute();
};

}  // namespace velkor
