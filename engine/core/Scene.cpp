/*
 * Offers scene queries and load requests as static calls that forward to the current Runtime,
 * which holds the table, scenes and listeners. Loads requested here are only recorded; the runtime
 * performs them at a frame's end. A Runtime must exist, since Runtime::Current terminates
 * otherwise.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // Scenes keep no object list, so this scans every live object and costs time in proportion to
    // all of them.
    Runtime::Current().ForEachLiveObject([&](GameObject& g) {
        if (g.scene() == this && !g.transform().parent()) out.push_back(&g);
    });
    return out;
}

void SceneManager::SetBuildTable(std::vector<SceneDefinition> table) {
    Runtime::Current().buildTable() = std::move(table);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Runtime::Current().buildTable().size());
}
// Returns the first match, so a duplicate name later in the table is reachable only by index; -1
// means not found.
int SceneManager::BuildIndexOf(const std::string& name) {
    auto& table = Runtime::Current().buildTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build table");
        return;
    }
    LoadScene(index);
}
void SceneManager::LoadScene(int buildIndex) {
    // With no operation attached, the load skips the progress stage and happens at the next frame
    // end.
    Runtime::Current().RequestLoad(buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = BuildIndexOf(name);
    auto op = std::make_shared<AsyncOperation>();
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build table");
        // An unknown name still yields a non-null operation, but no load is requested.
        return op;
    }
    Runtime::Current().RequestLoad(index, op);
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Runtime::Current().RequestLoad(buildIndex, op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}
Scene& SceneManager::PersistentScene() {
    return Runtime::Current().persistentScene();
}
int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> l) {
    return Runtime::Current().AddSceneLoadedListener(std::move(l));
}
void SceneManager::RemoveSceneLoadedListener(int id) {
    Runtime::Current().RemoveSceneLoadedListener(id);
}

}  // namespace engine
