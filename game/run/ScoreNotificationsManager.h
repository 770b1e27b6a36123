#pragma once
// Shows a score pop-up over each killed enemy; the pop-up flies to the score counter by itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

class ScoreNotificationsManager : public engine::Component {
  public:
    static constexpr int kBigScore = 1000;
    static constexpr int kSmallFont = 20;
    static constexpr int kBigFont = 30;

    // Scene-authored.
    engine::Ref<ScoreNotifPooler> scoreNotificationsPool;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::Canvas> hudCanvas;  // the HUD's canvas, whose scale the pop-ups take

    engine::Color defaultColor = engine::Color::FromHex(0x31ffc4);
    engine::Color bigScoreColor = engine::Color::FromHex(0xff6d6d);

    void Start() override;
    void ShowEnemyKilledScore(int score, engine::Vector3 position);

    float scaleFactor() const { return scaleFactor_; }

  private:
    float scaleFactor_ = 1;
    engine::Ref<engine::Text> currentNewScoreText_;
};

}  // namespace velkor
