#pragma once
// Confetti over a screen panel: a burst of small coloured squares that fly up, tumble down under
// gravity and fade, on game time. The canvas draws over the world, so world particles would be
// hidden behind a full-screen panel; these are the panel's own images.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace velkor {

class UIConfetti : public engine::Component {
  public:
    int count = 60;
    float lifetime = 2.5f;  // seconds
    float gravity = 420;    // canvas units per second squared
    float speedMin = 220;   // launch speed, canvas units per second
    float speedMax = 420;
    float spread = 110;  // full width of the launch cone, degrees around straight up
    float pieceSize = 4;
    std::vector<engine::Color> colours;

    void Play();
    bool isPlaying() const { return age_ < lifetime && !pieces_.empty(); }
    void Update() override;

  private:
    struct Piece {
        engine::Ref<engine::Image> image;
        engine::Vector2 position;
        engine::Vector2 velocity;
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace velkor
