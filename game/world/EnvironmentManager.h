#pragma once
// The run's changing look: a sky per environment (0 default, 1 sunset, 2 rain, 3 wind), a tint
// over the background layers, rain or wind with their loops, and the lava look while the lava
// floor is on. The current index goes to the record's currentEnvironment, which the sprites with
// a SpriteEnvironmentController follow. Under the "halloween" event the scene keeps one fixed
// event look and every change is off.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace velkor {

inline constexpr const char* kHalloweenEvent = "halloween";
// A tint from 0-255 channels, as the look's tables are written.
constexpr engine::Color Rgba(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// The event of the record; "" without one.
std::string CurrentEvent();

struct EnvironmentManagerTuning {
    float minTimeBetweenChange = 60;  // run seconds between the changes a freed friend may cause
};

class EnvironmentManager : public engine::Component {
  public:
    static constexpr int kRain = 2;
    static constexpr int kWind = 3;
    // Layers 0-1, 2-3 and 4-5 take the event's three backgrounds.
    static constexpr int kEventLayers = 6;
    static constexpr int kEventBackgrounds = 3;

    bool dynamicEnvironment = true;
    EnvironmentManagerTuning tuning;
    float lastChangeTimeStamp = 0;

    std::vector<engine::SpritePtr> skySprites;  // one per environment
    engine::SpritePtr lavaSkySprite;
    engine::Ref<engine::SpriteRenderer> skySprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> bgLayers;
    std::vector<engine::Color> environmentColors;  // layer tint per environment
    engine::Color lavaEnvironmentColor = engine::Color::white();
    engine::Ref<engine::GameObject> rainEmitter, windEmitter;

    int lastEnvironment = 0;
    int environmentChooser = 0;

    std::vector<engine::SpritePtr> halloweenBackgroundSprites;
    engine::SpritePtr halloweenSky;

    void Start() override;

    void ChangeEnvironmentToRandom();
    void MaybeChangeEnvironmentToRandom();
    void SetEnvironmentToLava();
    void StopRain();
    void Halloween();

  private:
    void Apply(int n);
    void TintLayers(engine::Color c);
    float RunTime() const;

    // A stream of its own: the look never moves the course's random numbers.
    engine::RandomStream stream_{engine::Random::seed() ^ 0xe5c1a7e5u};
};

// Tints its sprite for the record's environment, checked every tenth frame; under the
// "halloween" event in world 0 it keeps the event tint instead.
class SpriteEnvironmentController : public engine::Component {
  public:
    int frames = 0;
    int currentEnvironment = 0;
    // By environment index; the last entry is the lava look.
    std::vector<engine::Color> environmentColors = {
        Rgba(255, 255, 255, 255), Rgba(255, 225, 165, 255), Rgba(179, 173, 198, 255),
        Rgba(187, 232, 243, 255), Rgba(255, 196, 199, 255)};
    engine::Color halloweenColor = Rgba(73, 136, 120, 255);
    engine::Ref<engine::SpriteRenderer> m_Sprite;

    void OnEnable() override;
    void Update() override;
};

// Moves its object along x at a steady speed (a background layer's drift).
class ScrollingBackground : public engine::Component {
  public:
    float scrollSpeed = 0;  // units per second
    void Update() override;
};

// One of two copies of a layer that leapfrog each other: past -2h (h half its sprite's width)
// it jumps 4h ahead, so two copies as wide as the view cover it for good.
class RepeatingBackground : public engine::Component {
  public:
    float bgXLength = 0;
    void Start() override;
    void Update() override;
};

// Objects that belong to one event only: off unless the record's event is `eventName`.
class EventSpecificObjectDisabler : public engine::Component {
  public:
    std::string eventName;
    void Start() override;
};

}  // namespace velkor
