#pragma once
// The bonus level's background actors: a dog picture that bobs, a dog that trots across and
// enemies that drift the other way turning slowly. They move only while the bonus level is on
// and their object is enabled, and go on from where they stood when it is on again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/run/PropDice.h"

namespace velkor {

class BonusLevelBGDogController : public engine::Component {
  public:
    static constexpr float kBobEvery = 0.3f;  // game seconds

    void OnEnable() override;
    void MoveDog();

    bool defaultPosition() const { return defaultPosition_; }

  private:
    bool defaultPosition_ = true;
    engine::Vector3 lowerPosVector_{0, -0.1f, 0};
    engine::Vector3 higherPosVector_{0, 0.1f, 0};
};

class BonusLevelDog : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> dogs;  // the pictures; scene-authored
    PropDicePtr dice;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    int dogSelector() const { return dogSelector_; }
    float speed() const { return speed_; }

  private:
    engine::Vector3 target_{16, 0, 0};
    float speed_ = 1.8f;
    int dogSelector_ = 0;
};

class BonusLevelEnemy : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> enemies;  // the pictures; scene-authored
    PropDicePtr dice;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    int enemySelector() const { return enemySelector_; }
    float rotationSpeed() const { return rotationSpeed_; }
    int rotationDirection() const { return rotationDirections_[chosenRotationDirection_]; }
    float speed() const { return speed_; }

  private:
    engine::Vector3 target_{-14, 0, 0};
    float speed_ = 2;
    float rotationSpeed_ = 0;
    int rotationDirections_[2] = {-1, 1};
    int chosenRotationDirection_ = 0;
    int enemySelector_ = 0;
};

}  // namespace velkor
