#pragma once
// Props of the run's world that act on their own: the best-score billboard, the random picture
// billboards, the marker that bursts as the hero passes it, and a periodic sparkle burst.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/run/PropDice.h"

namespace velkor {

// A line of world text drawn in the built-in pixel font, baked into its object's sprite renderer
// whenever it changes.
class WorldLabel : public engine::Component {
  public:
    engine::Color color = engine::Color::white();

    void Awake() override;
    void SetText(const std::string& text);
    const std::string& text() const { return text_; }

  private:
    engine::Ref<engine::SpriteRenderer> view_;
    std::string text_;
    bool baked_ = false;
};

// The mode's best score on a billboard: the label, ":", a line break and the rounded best.
class BestScoreBillboard : public engine::Component {
  public:
    static constexpr float kRewriteDelay = 0.7f;  // game seconds

    engine::Ref<engine::Text> yourBestBillboardString;  // holds the label; scene-authored

    void Start() override;
    // What the billboard reads for the current mode.
    std::string BillboardText() const;

  private:
    engine::Routine UpdateBillboardText();
    void Write();

    std::string SortingLayerName = "Default";
    int SortingOrder = 7;
};

// A billboard showing one of its pictures at random, chosen anew each time it is enabled.
class BillboardController : public engine::Component {
  public:
    static constexpr const char* kParameter = "Billboard";
    PropDicePtr dice;

    void Awake() override;
    void OnEnable() override;

    int billboardChooser() const { return billboardChooser_; }
    int howManyBillboards() const { return howManyBillboards_; }

  private:
    int howManyBillboards_ = 8;
    int billboardChooser_ = 0;
    engine::Ref<engine::Animator> myAnimator_;
};

// A marker in the course that bursts as the hero reaches it; in the bonus level it hides quietly.
class YourBestPoint : public engine::Component {
  public:
    static constexpr float kCheckBefore = 0.5f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    float playerCheckPos() const { return playerCheckPos_; }

  private:
    void Show(bool on);

    float playerCheckPos_ = 0;
    bool isVisible_ = false;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer_;
};

// One particle from every emitter every 2 s of game time, while it has emitters.
class BurstController : public engine::Component {
  public:
    static constexpr float kEvery = 2;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;  // scene-authored

    void Start() override;

  private:
    engine::Routine Bursts();
};

}  // namespace velkor
