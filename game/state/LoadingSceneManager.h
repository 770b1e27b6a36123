#pragma once
// The loading scene's controller: reads the route flags, loads the destination in the
// background and lets it take over once the scene has stayed its minimum time.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

// The loading scene's bar: 0 to 1 as the destination loads.
class LoadingProgressBar : public engine::Component {
  public:
    float value = 0;
};

class LoadingSceneManager : public engine::Component {
  public:
    float minTimeToLoad = 1.5f;  // scene value: the least time the loading scene stays
    engine::Ref<LoadingProgressBar> progressBar;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Routine LoadEndless1();
    engine::Routine LoadEndless2();
    engine::Routine LoadTutorial1();
    engine::Routine LoadApartment1();
    engine::Routine InvadersGameStart();

    float timeSinceStart() const { return timeSinceStart_; }
    // The scene the chosen route loads, empty before Start.
    const std::string& destination() const { return destination_; }

  private:
    engine::Routine LoadLevel(std::string scene);

    float timeSinceStart_ = 0;
    std::string destination_;
    std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace velkor
