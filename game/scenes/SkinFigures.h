#pragma once
// Who each placed re-skinner dresses, and the sheets the fixed ones draw, in one place. The
// skin catalogue's persistent objects are made here too, for the first scene and for a run
// scene loaded on its own.
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace velkor {

class GPGHandler;

struct SkinFiguresTuning {
    int heroWhom = 0;  // the run hero wears the hero's skin
    int dogWhom = 1;   // the run dog wears the dog's skin
    // The laser pips while triple bullets run ("Art/" + name).
    std::string shotIndicatorsSheet = "triple_floppies";
    // The customize menu's figures: the page's skin, drawn on request.
    int storeHeroWhom = 0;
    int storeDogWhom = 1;
    bool storeAutoUpdateOnStart = false;
};

inline const SkinFiguresTuning kSkinFigures{};

// The catalogue and the manager, both kept across scene loads; the manager's unlocks ask the
// games-service handler (when there is one) for the owned-skins achievement.
void BuildSkinCatalogue(GPGHandler* handler);

// Dresses a figure whose sprite renderer is already on `g` in the skin of `whom`.
void AddSkinToFigure(engine::GameObject& g, int whom);

}  // namespace velkor
