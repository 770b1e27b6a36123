#pragma once
// An animation state machine in data: parameters, states playing sprite-frame clips, and
// transitions with conditions and exit times. Controllers are shared and never change once made;
// each Animator keeps its own parameter values and state.
//
// Controllers load from the resource path "Art/Animations/<name>" (the file
// <assets>/art/Animations/<name>.anim, JSON; the format is in engine/anim/README.md).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct AnimationEvent {
    int frame = 0;         // fires when this frame is reached (once per loop)
    std::string function;  // the handler bound on the Animator under this name
};

struct AnimationClip {
    std::string name;
    std::vector<SpritePtr> frames;  // a null frame leaves the renderer's sprite as it is
    float frameRate = 12;
    bool loop = true;
    std::vector<AnimationEvent> events;

    float length() const { return frames.empty() ? 0.0f : frames.size() / frameRate; }
};

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorStateData {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int StateIndex(std::string_view stateName) const;
    int ParameterIndex(std::string_view parameterName) const;

    // Null and a logged error when the text is not a valid controller. Sprites are looked up
    // with Resources ("Art/<sheet>/<sprite>", or a clip's "sheet" plus frame names).
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view text,
                                                              const std::string& name);
    // "Art/Animations/<name>"; cached. Null when missing (logged once).
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
    static void ClearCache();
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
