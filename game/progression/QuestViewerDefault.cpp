/*
 * Draws the mission lists as debug labels and keeps a reusable pool of animation copies. On each
 * draw the overlay reads the manager's lists afresh and stores none of them, so a reset shows
 * without a refresh call. The pool is independent of the overlay: it is filled at start and grows
 * when no inactive copy is left.
 */
#include "game/progression/QuestViewerDefault.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/GUI.h"
#include "game/progression/QuestManager.h"

namespace velkor {

std::vector<QuestOverlayLine> QuestOverlayLines(const QuestManager& q) {
    std::vector<QuestOverlayLine> out{
        {{5, 25, 240, 20}, "active: " + std::to_string(q.activeQuests.size())},
        {{5, 45, 240, 20}, "unactive: " + std::to_string(q.unactiveQuests.size())},
        {{5, 65, 240, 20}, "completed: " + std::to_string(q.completedQuests.size())},
    };
    for (size_t k = 0; k < q.activeQuests.size(); ++k) {
        const Quest& quest = q.activeQuests[k];
        // Missions are 85 units apart: the third one (k = 2) starts at 170, with its title at 275
        // and its tasks from 295 down. Three task lines fit before the next title.
        const float top = 85.0f * static_cast<float>(k);
        out.push_back({{5, top + 105, 240, 20}, quest.name});
        if (!quest.tasks) continue;
        for (size_t t = 0; t < quest.tasks->size(); ++t) {
            const Task& task = (*quest.tasks)[t];
            out.push_back({{5, 125 + top + 20.0f * static_cast<float>(t), 240, 20},
                           "   " + task.name + "   " + std::to_string(task.current) + "/" +
                               std::to_string(task.quantity)});
        }
    }
    return out;
}

QuestManager* QuestViewerDefault::Quests() const {
    return quests ? quests.get() : QuestManager::instance.get();
}

void QuestViewerDefault::ResetSavedData() {
    engine::Settings::SetInt("PlayerLevel", 0);
    engine::Settings::SetInt("PlayerXP", 0);
    if (QuestManager* q = Quests()) q->ResetAllQuests();
}

void QuestViewerDefault::OnGUI() {
    if (!shown_) return;
    QuestManager* q = Quests();
    // The scale is shared GUI state, so the old one is kept and put back after the last draw.
    const engine::Vector2 oldScale = engine::GUI::scale();
    engine::GUI::SetScale({static_cast<float>(engine::Screen::width()) / SCREEN_WIDTH,
                           static_cast<float>(engine::Screen::height()) / SCREEN_HEIGHT});
    if (engine::GUI::Button({300, 20, 200, 50}, "RESET SAVED DATA")) ResetSavedData();
    if (background) engine::GUI::DrawTexture({20, 20, 250, 100}, background);
    // Counted after the button, which may just have changed the lists; three missions give a
    // content height of 355.
    const float n = q ? static_cast<float>(q->activeQuests.size()) : 0;
    scrollPosition =
        engine::GUI::BeginScrollView({20, 20, 250, 100}, scrollPosition, {0, 0, 220, 85 * n + 100});
    if (q)
        for (const QuestOverlayLine& line : QuestOverlayLines(*q))
            engine::GUI::Label(line.rect, line.text);
    engine::GUI::EndScrollView();
    engine::GUI::SetScale(oldScale);
}

engine::GameObject* QuestAnimPooler::MakeCopy() {
    if (!pooledObject) return nullptr;
    engine::GameObject* g = engine::Instantiate(pooledObject, true);
    if (!g) return nullptr;
    g->transform().SetParent(&transform(), false);
    g->transform().SetLocalPosition({0, 0, 0});
    g->transform().SetLocalScale({1, 1, 1});
    pooledObjects.emplace_back(g);
    return g;
}

void QuestAnimPooler::Start() {
    for (int i = 0; i < pooledAmount; ++i) MakeCopy();
}

engine::GameObject* QuestAnimPooler::GetPooledObject() {
    // A copy counts as free until it is activated, so a caller that takes one and leaves it
    // inactive gets the same one again next time.
    for (const auto& ref : pooledObjects)
        if (engine::GameObject* g = ref.get(); g && !g->activeInHierarchy()) return g;
    return MakeCopy();
}

}  // namespace velkor
