#pragma once
// The intro comic: shows its frames page by page while the hub loads behind it, and lets the hub
// in when the comic is over or the player taps to skip once the load is nearly done.
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velkor {

class IntroSceneManager : public engine::Component {
  public:
    static constexpr const char* kHubScene = "Apartment_1";

    std::vector<engine::Ref<engine::GameObject>> introFrames;  // in showing order, inactive
    std::vector<int> sceneFramesCount;                          // frames on each page
    std::vector<float> sceneDelays;  // real seconds after a page's last frame before it clears
    std::vector<float> frameDelays;  // real seconds before each frame is shown
    std::vector<engine::Ref<engine::GameObject>> activeFrames;
    bool changeScene = false;
    engine::Ref<engine::GameObject> tapToSkipText;  // the prompt, also the skip button
    engine::Ref<engine::GameObject> loadingText;

    void Start() override;

    void EnableFrame(engine::GameObject* frame);
    void DisableActiveFrames();
    void TapToSkip();
    void FinishIntroSequence();

    engine::Routine IntroSequence();
    engine::Routine LoadApartmentCo();

    const std::shared_ptr<engine::AsyncOperation>& hubLoad() const { return loading_; }

  private:
    engine::RoutineHandle sequence_;
    std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace velkor
