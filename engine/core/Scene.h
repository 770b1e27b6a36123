#pragma once
// Scenes: a build table of named builders, direct and background loads, and a persistent scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;

class Scene {
  public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool persistent() const { return persistent_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool persistent_ = false;
};

struct SceneDefinition {
    std::string name;
    // Creates the scene's objects; runs inside a construction scope.
    std::function<void()> build;
};

class SceneManager {
  public:
    // The build table: index i is scene i.
    static void SetBuildTable(std::vector<SceneDefinition> table);
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);

    // Loads replace the active scene at the end of the frame; the persistent scene stays.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();

    // Called after a scene's objects have woken.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
