// Creation, activation and destruction order of hooks.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;
using velkor::test::Journal;
using velkor::test::Recorder;

namespace {
// The journal outlives the runtime, which still delivers OnDisable/OnDestroy at teardown.
class LifecycleTest : public velkor::test::HeadlessTest {
  protected:
    Journal j;
};

// Keeps the entries that contain the text, in their recorded order. The match is on any part of
// the entry, so a label containing the hook's name would match too.
Journal Only(const Journal& j, const std::string& hook) {
    Journal out;
    for (auto& e : j)
        if (e.find(hook) != std::string::npos) out.push_back(e);
    return out;
}
}  // namespace

TEST_F(LifecycleTest, SceneLoadWakesEveryComponentBeforeAnyStart) {
    engine::SceneManager::SetBuildTable(
        {{"Two", [&] {
              auto* a = GameObject::Create("a");
              a->AddComponent<Recorder>(&j, "a1");
              auto* b = GameObject::Create("b");
              b->AddComponent<Recorder>(&j, "b1");
              // Added to the first object after the second one exists, so creation order (a1, b1,
              // a2) differs from going object by object (a1, a2, b1).
              a->AddComponent<Recorder>(&j, "a2");
              EXPECT_TRUE(j.empty()) << "no hook may run while the scene is still being built";
          }}});
    // Runs the builder above and then wakes what it made, all before the call returns; no frame is
    // needed for Awake and OnEnable.
    runtime().LoadSceneNow(0);
    EXPECT_EQ(j, (Journal{"a1.Awake", "a1.OnEnable", "b1.Awake", "b1.OnEnable", "a2.Awake",
                          "a2.OnEnable"}));
    j.clear();
    tick();
    Journal starts = Only(j, "Start");
    EXPECT_EQ(starts, (Journal{"a1.Start", "b1.Start", "a2.Start"})) << "Start in creation order";
    // The Start list alone would not show an Update that slipped in first; with the journal
    // cleared, its front does.
    EXPECT_EQ(j.front(), "a1.Start") << "every Start comes before the first Update";
}

TEST_F(LifecycleTest, InstantiatedActivePrefabWakesAtOnceInactiveOneWhenActivated) {
    engine::Prefab prefab = [&] {
        auto* root = GameObject::Create("root");
        root->AddComponent<Recorder>(&j, "root");
        auto* child = GameObject::Create("child", &root->transform());
        child->AddComponent<Recorder>(&j, "child");
        return root;
    };
    GameObject* active = engine::Instantiate(prefab);
    // The exact match also shows that building the prefab's template recorded no hooks of its own.
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    j.clear();
    GameObject* sleeping = engine::Instantiate(prefab, /*inactive=*/true);
    EXPECT_TRUE(j.empty());
    tick();
    // The active copy runs its own hooks in this frame, so the journal isn't empty. Only the
    // absence of Awake shows that the other copy is still asleep.
    EXPECT_TRUE(Only(j, "Awake").empty());
    j.clear();
    sleeping->SetActive(true);
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    j.clear();
    tick();
    // The active copy had its Start in the earlier tick, so these two entries come from the copy
    // just activated.
    EXPECT_EQ(Only(j, "Start"), (Journal{"root.Start", "child.Start"}));
    EXPECT_TRUE(active->activeInHierarchy());
}

TEST_F(LifecycleTest, SetActiveFiresEnableAndDisableSynchronouslyThroughTheSubtree) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Recorder>(&j, "root");
    auto* mid = GameObject::Create("mid", &root->transform());
    mid->AddComponent<Recorder>(&j, "mid");
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    leaf->AddComponent<Recorder>(&j, "leaf");
    auto* off = GameObject::Create("off", &mid->transform());
    off->AddComponent<Recorder>(&j, "off");
    // Switched off by itself before the journal is cleared, so it must stay out of both lists
    // below.
    off->SetActive(false);
    j.clear();

    root->SetActive(false);
    // No tick has run: the hooks fire inside SetActive, parents before children. The object that
    // was already off gets no second OnDisable.
    EXPECT_EQ(j, (Journal{"root.OnDisable", "mid.OnDisable", "leaf.OnDisable"}));
    EXPECT_FALSE(leaf->activeInHierarchy());
    // The object's own switch is untouched by its parent, which is how it knows to come back on.
    EXPECT_TRUE(leaf->activeSelf());
    j.clear();
    root->SetActive(true);
    EXPECT_EQ(j, (Journal{"root.OnEnable", "mid.OnEnable", "leaf.OnEnable"}))
        << "a child switched off itself stays off";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<Recorder>(&j, "r");
    // Awake and OnEnable have already run by now, but Start waits for the first frame, so
    // disabling here holds it back.
    r->SetEnabled(false);
    tick(2);
    // Two frames pass without adding Start or Update.
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    j.clear();
    r->SetEnabled(true);
    tick();
    EXPECT_EQ(j.front(), "r.OnEnable");
    EXPECT_EQ(Only(j, "Start"), (Journal{"r.Start"}));
    // The single tick since enabling gives one Update, in the same frame as the delayed Start.
    EXPECT_EQ(Only(j, ".Update").size(), 1u);
}

TEST_F(LifecycleTest, DestroyCallsHooksEmptiesRefsAndFreesAtFrameEnd) {
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<Recorder>(&j, "r");
    auto* child = GameObject::Create("child", &g->transform());
    engine::Ref<Recorder> ref = r;
    engine::Ref<GameObject> childRef = child;
    tick();
    j.clear();
    engine::Destroy(g);
    // Both hooks run inside Destroy, and the references are already empty before the next frame.
    // Only the memory waits for the end of the frame.
    EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // Using an emptied reference throws instead of reaching into the dead object.
    EXPECT_THROW(ref->label, engine::MissingReference);
    j.clear();
    tick();
    // The hooks must not run a second time when the objects are freed.
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(runtime().liveObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterItsGameTime) {
    auto* g = GameObject::Create("g");
    engine::Ref<GameObject> ref = g;
    // The two runs bracket the delay: 0.4 s is before 0.5 s, and 0.4 + 0.2 = 0.6 s is after it.
    engine::Destroy(g, 0.5f);
    runFor(0.4);
    EXPECT_TRUE(ref);
    runFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefEmptiesWhenItsSceneUnloads) {
    engine::Ref<GameObject> inScene, kept;
    engine::SceneManager::SetBuildTable({{"A",
                                          [&] {
                                              inScene = GameObject::Create("inScene");
                                              kept = GameObject::Create("kept");
                                              // Moves the object out of the scene while it is
                                              // still being built, so unloading that scene leaves
                                              // it alone.
                                              engine::DontDestroyOnLoad(kept.get());
                                          }},
                                         {"B", [] { GameObject::Create("other"); }}});
    runtime().LoadSceneNow(0);
    tick();
    // Only asks for the load; the old scene stays whole until the tick below finishes.
    engine::SceneManager::LoadScene("B");
    EXPECT_TRUE(inScene) << "a load happens at the end of the frame";
    tick();
    EXPECT_FALSE(inScene);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "B");
}

namespace {
// The first instance claims the static pointer and moves to the persistent scene; a later one
// destroys its own object. Destroy runs OnDestroy at once, so a duplicate passes through that hook
// while the pointer still names the first.
struct Singleton : engine::Component {
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            engine::Destroy(&gameObject());
            // Without the return the duplicate would go on to replace the first instance.
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        // The check keeps a dying duplicate from clearing the pointer to the survivor. Clearing it
        // for the real owner matters because a static outlives the runtime and the next test would
        // see a dangling pointer.
        if (instance == this) instance = nullptr;
    }
};
}  // namespace

TEST_F(LifecycleTest, PersistentSingletonsLaterDuplicateDestroysItsOwnObject) {
    engine::SceneManager::SetBuildTable(
        {{"Start", [] { GameObject::Create("service")->AddComponent<Singleton>(); }}});
    runtime().LoadSceneNow(0);
    Singleton* first = Singleton::instance;
    ASSERT_NE(first, nullptr);
    // Loading the same scene again builds a second "service" while the first one lives on.
    engine::SceneManager::LoadScene(0);
    tick();
    // The first tick performs the load at its end; this one gives the destroyed duplicate a whole
    // frame to be freed before the count.
    tick();
    EXPECT_EQ(Singleton::instance, first);
    int services = 0;
    // The comparison adds 1 for a matching name and 0 otherwise.
    runtime().ForEachLiveObject([&](GameObject& g) { services += g.name() == "service"; });
    EXPECT_EQ(services, 1);
    EXPECT_EQ(first->gameObject().scene(), &engine::SceneManager::PersistentScene());
}

TEST_F(LifecycleTest, FindsSeeOnlyActiveObjects) {
    auto* a = GameObject::Create("target");
    a->SetTag("Player");
    a->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>();
    // Both objects share the tag and the component type, so being active is all that separates
    // them in the searches.
    hidden->SetTag("Player");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("target"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
    a->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

namespace {
struct Thrower : engine::Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often the hook was called.
        ++updates;
        throw std::runtime_error("boom");
    }
};
struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // The fixture fails a test for errors it didn't declare, so the expected one is named first.
    ExpectLoggedError("Exception in Update: boom");
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the throwing component and so updated after it; its full count shows that an
    // exception doesn't cut the frame short.
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    tick(3);
    // Throwing doesn't switch the component off: it is called again in each of the three frames.
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_TRUE(log().Contains("boom", engine::LogLevel::Error));
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 5, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c");
    child->transform().SetPosition({12, 5, 0});
    child->transform().SetParent(&parent->transform());
    // The world offset of 12 - 10 = 2 is divided by the parent's scale of 2.
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(child->transform().position().x, 12.0f);
    parent->transform().SetPosition({0, 0, 0});
    // The local position stays 1, so the world position is 0 + 1 * 2 = 2.
    EXPECT_FLOAT_EQ(child->transform().position().x, 2.0f);
    parent->transform().SetRotationZ(90);
    // A quarter turn carries (2, 0) to (0, 2).
    EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-5);
}
