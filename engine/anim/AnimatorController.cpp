/*
 * Turns JSON text into a shared controller that is constant from then on. Load finds the file for
 * a resource path and passes its text to FromJson, which has Parse read parameters, then states,
 * then transitions, as the later parts name the earlier ones. The small readers return a fallback
 * for an absent key and throw for a value of the wrong type. FromJson catches every such error in
 * one place, logs it and returns null, so a half-built controller is never handed out. Load keeps
 * its results, failures included, in one cache until ClearCache.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Carries the reason to FromJson, which puts it in the log after the controller's name.
struct ControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Null means the key is absent. A JSON null counts as present, so the readers reject it instead of
// using their fallback. The pointer leads into `j` and lives no longer than it.
const json* Field(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string Str(const json& j, const char* key, const std::string& fallback = "") {
    const json* f = Field(j, key);
    if (!f) return fallback;
    if (!f->is_string()) throw ControllerError(std::string("'") + key + "' must be a string");
    return f->get<std::string>();
}

float Num(const json& j, const char* key, float fallback) {
    const json* f = Field(j, key);
    if (!f) return fallback;
    // Lets a bool or trigger parameter write its default as true or false.
    if (f->is_boolean()) return f->get<bool>() ? 1.0f : 0.0f;
    if (!f->is_number()) throw ControllerError(std::string("'") + key + "' must be a number");
    return f->get<float>();
}

// Stricter than Num: a 0 or 1 in place of false or true is an error.
bool Bool(const json& j, const char* key, bool fallback) {
    const json* f = Field(j, key);
    if (!f) return fallback;
    if (!f->is_boolean()) throw ControllerError(std::string("'") + key + "' must be true or false");
    return f->get<bool>();
}

// Names are matched exactly, so "Float" is an error and not a float.
ParameterType TypeOf(const std::string& t) {
    if (t == "float") return ParameterType::Float;
    if (t == "int") return ParameterType::Int;
    if (t == "bool") return ParameterType::Bool;
    if (t == "trigger") return ParameterType::Trigger;
    throw ControllerError("unknown parameter type '" + t + "'");
}

ConditionMode ModeOf(const std::string& m) {
    static const std::map<std::string, ConditionMode> modes = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    auto it = modes.find(m);
    if (it == modes.end()) throw ControllerError("unknown condition '" + m + "'");
    return it->second;
}

// Reads the clip from the state's own object, so clip and state keys sit side by side in the JSON.
// A clip without a name takes the state's.
AnimationClip ClipOf(const json& s, const std::string& stateName) {
    AnimationClip clip;
    clip.name = Str(s, "clip", stateName);
    clip.frameRate = Num(s, "frameRate", 12);
    // The rate must stay above zero because the clip's length and its event times are divided by
    // it.
    if (!(clip.frameRate > 0 && clip.frameRate <= 240))
        throw ControllerError("state '" + stateName + "' needs a frame rate in 0..240");
    clip.loop = Bool(s, "loop", true);
    std::string sheetPath = Str(s, "sheet");
    SpriteSheetPtr sheet = sheetPath.empty() ? nullptr : Resources::LoadSheet(sheetPath);
    if (const json* frames = Field(s, "frames")) {
        if (!frames->is_array()) throw ControllerError("'frames' must be a list");
        for (const json& f : *frames) {
            if (!f.is_string()) throw ControllerError("a frame must be a sprite name");
            std::string n = f.get<std::string>();
            // With a sheet the frame names are looked up in it; without one each name is a
            // resource path of its own.
            SpritePtr sprite =
                sheetPath.empty() ? Resources::LoadSprite(n) : (sheet ? sheet->Find(n) : nullptr);
            if (!sprite)
                Log::Error("Animation: state '" + stateName + "' has no sprite '" + n + "'" +
                           (sheetPath.empty() ? "" : " in " + sheetPath));
            // A missing sprite is logged but still takes its place as a null frame. Dropping it
            // would shorten the clip and shift the frame numbers its events refer to.
            clip.frames.push_back(std::move(sprite));
        }
    }
    if (const json* events = Field(s, "events")) {
        if (!events->is_array()) throw ControllerError("'events' must be a list");
        for (const json& e : *events) {
            if (!e.is_object()) throw ControllerError("an event must be an object");
            AnimationEvent ev;
            // Checked before the cast: a number past int's range has no int value.
            const float frame = Num(e, "frame", 0);
            // -1 marks a frame out of range and is refused below. Fractions are cut off, so 2.7
            // becomes 2.
            ev.frame = frame >= 0 && frame < 1e6f ? static_cast<int>(frame) : -1;
            ev.function = Str(e, "function");
            // A clip of 4 frames accepts events on frames 0 to 3. A clip without frames has no
            // upper bound to check, and its length of 0 keeps FireEvents from firing them.
            if (ev.function.empty() || ev.frame < 0 ||
                (!clip.frames.empty() && ev.frame >= static_cast<int>(clip.frames.size())))
                throw ControllerError("state '" + stateName + "' has an event off its frames");
            clip.events.push_back(std::move(ev));
        }
    }
    return clip;
}

// Builds the whole controller or throws. Names are resolved to indices as they are read, so the
// order of the three sections here matters, though their order in the JSON does not.
AnimatorControllerPtr Parse(const json& j, const std::string& name) {
    if (!j.is_object()) throw ControllerError("not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (const json* params = Field(j, "parameters")) {
        if (!params->is_array()) throw ControllerError("'parameters' must be a list");
        for (const json& p : *params) {
            if (!p.is_object()) throw ControllerError("a parameter must be an object");
            AnimatorParameter ap;
            ap.name = Str(p, "name");
            ap.type = TypeOf(Str(p, "type", "bool"));
            ap.defaultValue = Num(p, "default", 0);
            // Checked before the parameter is added, so it cannot find itself. ParameterIndex
            // returns the first match, so a second one of the same name could never be reached.
            if (ap.name.empty() || c->ParameterIndex(ap.name) >= 0)
                throw ControllerError("parameter names must be given and unique");
            c->parameters.push_back(std::move(ap));
        }
    }
    const json* states = Field(j, "states");
    // An Animator enters the default state as soon as it gets a controller, so there must be one
    // to enter.
    if (!states || !states->is_array() || states->empty())
        throw ControllerError("'states' must list at least one state");
    for (const json& s : *states) {
        if (!s.is_object()) throw ControllerError("a state must be an object");
        AnimatorStateData st;
        st.name = Str(s, "name");
        if (st.name.empty() || c->StateIndex(st.name) >= 0)
            throw ControllerError("state names must be given and unique");
        st.speed = Num(s, "speed", 1);
        st.clip = ClipOf(s, st.name);
        c->states.push_back(std::move(st));
    }
    // Without a "defaultState" the first state listed is used.
    std::string def = Str(j, "defaultState", c->states.front().name);
    c->defaultState = c->StateIndex(def);
    if (c->defaultState < 0) throw ControllerError("no default state '" + def + "'");
    if (const json* transitions = Field(j, "transitions")) {
        if (!transitions->is_array()) throw ControllerError("'transitions' must be a list");
        for (const json& t : *transitions) {
            if (!t.is_object()) throw ControllerError("a transition must be an object");
            AnimatorTransition tr;
            std::string from = Str(t, "from", "any");
            std::string to = Str(t, "to");
            // "any" is a reserved word here: a state of that name can be a target but not a
            // source.
            tr.from = from == "any" ? -1 : c->StateIndex(from);
            tr.to = c->StateIndex(to);
            // -1 stands both for any state and for a name not found, so the text has to be
            // compared as well.
            if ((from != "any" && tr.from < 0) || tr.to < 0)
                throw ControllerError("transition " + from + " -> " + to +
                                      " names an unknown state");
            tr.hasExitTime = Bool(t, "hasExitTime", false);
            // In lengths of the source clip: the default 1 waits for its end, 0.5 for its middle.
            tr.exitTime = Num(t, "exitTime", 1);
            tr.canTransitionToSelf = Bool(t, "canTransitionToSelf", false);
            if (const json* conds = Field(t, "conditions")) {
                if (!conds->is_array()) throw ControllerError("'conditions' must be a list");
                for (const json& k : *conds) {
                    if (!k.is_object()) throw ControllerError("a condition must be an object");
                    AnimatorCondition ac;
                    ac.parameter = Str(k, "parameter");
                    // Refusing unknown names here lets TryTransitions index the parameters of a
                    // passed condition without a check.
                    int p = c->ParameterIndex(ac.parameter);
                    if (p < 0)
                        throw ControllerError("condition on unknown parameter '" + ac.parameter +
                                              "'");
                    bool flag = c->parameters[p].type == ParameterType::Bool ||
                                c->parameters[p].type == ParameterType::Trigger;
                    // The default mode follows the parameter's type. A condition giving just a
                    // name means "is set" for a bool or trigger, and "above 0" for a number, as
                    // the threshold defaults to 0.
                    ac.mode = ModeOf(Str(k, "mode", flag ? "if" : "greater"));
                    ac.threshold = Num(k, "threshold", 0);
                    tr.conditions.push_back(std::move(ac));
                }
            }
            // Without conditions a transition can only wait for its exit time.
            if (tr.conditions.empty()) tr.hasExitTime = true;
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

// A local static is built on first use, so a Load during another file's static initialisation
// finds it ready.
std::map<std::string, AnimatorControllerPtr>& Cache() {
    static std::map<std::string, AnimatorControllerPtr> cache;
    return cache;
}

}  // namespace

// A linear search that returns the first match, or -1.
int AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Animator's setters and getters come through here on each call, so their cost grows with the
// number of parameters.
int AnimatorController::ParameterIndex(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

AnimatorControllerPtr AnimatorController::FromJson(std::string_view text, const std::string& name) {
    try {
        // The last argument turns parse exceptions off; bad text comes back as a discarded value,
        // which gets a short message of our own.
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded()) throw ControllerError("not JSON");
        return Parse(j, name);
    } catch (const std::exception& e) {
        Log::Error("Animation: bad controller '" + name + "': " + e.what());
        return nullptr;
    }
}

// The path is the cache key exactly as given, so two spellings of one path load two controllers.
AnimatorControllerPtr AnimatorController::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    AnimatorControllerPtr c;
    std::string file = Resources::FilePath(resourcePath, ".anim");
    auto text = file.empty() ? std::nullopt : Files::ReadFile(file);
    if (!text) {
        Log::Error("Animation: no controller at '" + resourcePath + "'");
    } else {
        // The name is what follows the last slash: "Art/Animations/door" gives "door". With no
        // slash, npos + 1 wraps to 0 and the whole path is used.
        c = FromJson(*text, resourcePath.substr(resourcePath.find_last_of('/') + 1));
    }
    // A null is stored too, so a missing or bad file is read and logged once, not at each request.
    cache[resourcePath] = c;
    return c;
}

// Animators hold shared pointers and keep the controllers they have; the next Load of a path reads
// its file again.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
