#pragma once
// A developer overlay over the mission lists with a button that erases all mission progress, and
// a pool of inactive copies for mission animations. The overlay draws only while shown: the
// hub's developer test panel (debug builds) calls Show/Hide, so no player reaches the reset.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Framebuffer.h"

namespace engine {
class GameObject;
}

namespace velkor {

class QuestManager;

// One label of the overlay, in the 800 x 600 design space (inside the scroll view).
struct QuestOverlayLine {
    engine::Rect rect;
    std::string text;
};

// The labels for the manager's lists as they stand: the three counts, then each active mission
// and its tasks.
std::vector<QuestOverlayLine> QuestOverlayLines(const QuestManager& quests);

class QuestViewerDefault : public engine::Component {
  public:
    static constexpr float SCREEN_WIDTH = 800;
    static constexpr float SCREEN_HEIGHT = 600;
    engine::TexturePtr background;
    engine::Vector2 scrollPosition{0, 0};
    engine::Ref<QuestManager> quests;  // none: QuestManager::instance

    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    bool shown() const { return shown_; }

    // The reset button's action: level and experience settings to 0, every mission reset.
    void ResetSavedData();
    void OnGUI() override;

  private:
    QuestManager* Quests() const;
    bool shown_ = false;
};

class QuestAnimPooler : public engine::Component {
  public:
    engine::Prefab pooledObject;
    int pooledAmount = 0;
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;

    void Start() override;
    // The first copy not active in the scene; a new inactive copy when all are.
    engine::GameObject* GetPooledObject();

  private:
    engine::GameObject* MakeCopy();
};

}  // namespace velkor
