#pragma once
// Gives the hub's games-service button the icon of the platform's service. This build reports the
// Android platform, so it always shows the Android icon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace velkor {

class GameCenterIconChooser : public engine::Component {
  public:
    engine::SpritePtr androidIcon;
    engine::SpritePtr iosIcon;
    // The button on this object, found at the first frame.
    engine::Ref<engine::Button> button;

    void Start() override;
};

}  // namespace velkor
