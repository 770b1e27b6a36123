#pragma once
// The preconditions a built scene must meet before it may run. A scene that breaks one is refused
// at load: each problem is logged as an error naming the object and field, and the scene's objects
// are removed, so nothing runs on a half-wired scene.
#include <string>
#include <vector>

#include "game/scenes/AptBuild.h"
#include "game/scenes/AptTuning.h"
#include "game/scenes/InvadersTuning.h"
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunEnemies.h"
#include "game/scenes/RunUIEffects.h"

namespace velkor {

struct AptTuning;

class SceneValidator {
  public:
    // Records a problem unless `ok`.
    void Need(bool ok, const std::string& object, const std::string& field, const std::string& why);
    // `value` in [low, high].
    void InRange(float value, float low, float high, const std::string& object,
                 const std::string& field);

    const std::vector<std::string>& problems() const { return problems_; }
    void Add(std::vector<std::string> more) {
        problems_.insert(problems_.end(), more.begin(), more.end());
    }
    // Logs every problem and removes the scene's objects; true when there was none.
    bool AcceptOrRefuse(const std::string& scene);

  private:
    std::vector<std::string> problems_;
};

// Everything a run scene's parts rely on: references, pools and tuning ranges.
std::vector<std::string> CheckRunScene(const RunBuild& build);
// The enemy kinds' values, which live in their templates.
std::vector<std::string> CheckEnemiesTuning(const EnemiesTuning& t);
// The run screens' effects: intervals, delays and times.
std::vector<std::string> CheckUIEffectsTuning(const RunUIEffectsTuning& t);
// The arcade scenes' values: the field in view, the formation between the edges, the missiles'
// directions, the table's rows and the art the templates name.
std::vector<std::string> CheckInvadersTuning(const InvadersTuning& t);

// The hub room's values: the slide's thresholds and ends, the car's snap point and times, the
// furniture list.
std::vector<std::string> CheckAptRoomTuning(const AptTuning& t);
// The hub: its main parts and its tuning.
std::vector<std::string> CheckAptScene(const AptBuild& build);

}  // namespace velkor
