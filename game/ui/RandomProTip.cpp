#include "game/ui/RandomProTip.h"

#include "engine/core/Random.h"

namespace velkor {

void RandomProTip::Start() {
    // No tips: nothing to choose from, nothing to hide.
    if (tipTextList.empty()) return;
    tipSelector_ = engine::Random::Range(0, static_cast<int>(tipTextList.size()));
    for (const auto& tip : tipTextList)
        if (tip) tip->SetActive(false);
    if (engine::GameObject* chosen = tipTextList[static_cast<size_t>(tipSelector_)].get())
        chosen->SetActive(true);
}

}  // namespace velkor
