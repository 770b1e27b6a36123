// Pool rules: prewarm, first free copy, growth, hooks only on activation, despawn, lost copies.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/world/ObjectPooler.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;

namespace {

// One set of counters is shared by a copy's root and its child, so waking one copy adds 2, not 1.
struct Hooks {
    int awake = 0, enable = 0, disable = 0, destroy = 0;
};

// Stands for a copy's behaviour with side effects on enable (crediting money, starting a sound).
class HookCounter : public engine::Component {
  public:
    explicit HookCounter(Hooks* h) : hooks(h) {}
    Hooks* hooks;
    void Awake() override { ++hooks->awake; }
    void OnEnable() override { ++hooks->enable; }
    void OnDisable() override { ++hooks->disable; }
    void OnDestroy() override { ++hooks->destroy; }
};

class ObjectPoolerTest : public velkor::test::HeadlessTest {
  protected:
    Hooks hooks;  // outlives the runtime, which still reports OnDisable at teardown
    // Counts calls of the template, which shows when a pool builds a new copy instead of reusing
    // one.
    int built = 0;

    // The returned prefab captures the fixture, so it may be called only while the fixture is
    // alive.
    engine::Prefab Template() {
        return [this] {
            ++built;
            auto* root = GameObject::Create("Coin");
            root->AddComponent<HookCounter>(&hooks);
            // A scale unlike the usual 1 makes it visible whether a pool resets the scale or keeps
            // the template's.
            root->transform().SetLocalScale({2, 2, 2});
            GameObject::Create("Glow", &root->transform())->AddComponent<HookCounter>(&hooks);
            return root;
        };
    }
    // The pool type is a parameter so that the pools that adopt their copies can be tested with
    // the same setup. The amount must be set before the first tick, when the copies are made.
    template <class P = velkor::ObjectPooler>
    P& MakePool(int amount, const char* name = "Pool") {
        auto* g = GameObject::Create(name);
        // Away from the origin, so a copy that kept its world position when parented would show a
        // local offset of (-10, -20) and not zero.
        g->transform().SetPosition({10, 20, 0});
        auto* pool = g->AddComponent<P>();
        pool->pooledObject = Template();
        pool->pooledAmount = amount;
        return *pool;
    }
};

TEST_F(ObjectPoolerTest, FirstFrameMakesInactiveCopiesWithoutWakingThem) {
    auto& pool = MakePool(3);
    EXPECT_TRUE(pool.pooledObjects.empty()) << "copies are made at the first frame";
    tick();
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (auto& copy : pool.pooledObjects) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
    }
    // Even the disable count stays at 0: the copies are created inactive and not switched off
    // after having been awake.
    EXPECT_EQ(hooks.awake, 0);
    EXPECT_EQ(hooks.enable, 0);
    EXPECT_EQ(hooks.disable, 0);

    GameObject* first = pool.GetPooledObject();
    EXPECT_EQ(hooks.enable, 0) << "handing out does not wake a copy";
    first->SetActive(true);
    EXPECT_EQ(hooks.awake, 2);
    EXPECT_EQ(hooks.enable, 2) << "the copy and its child wake when the caller activates them";
}

TEST_F(ObjectPoolerTest, HandsOutTheFirstFreeCopyInOrderAndGrowsByOne) {
    auto& pool = MakePool(2);
    tick();
    GameObject* a = pool.pooledObjects[0].get();
    GameObject* b = pool.pooledObjects[1].get();

    EXPECT_EQ(pool.GetPooledObject(), a);
    // Handing out does not reserve a copy. A caller has to activate it before asking again, or it
    // gets the same object twice.
    EXPECT_EQ(pool.GetPooledObject(), a) << "an unactivated copy is still free";
    a->SetActive(true);
    EXPECT_EQ(pool.GetPooledObject(), b);
    b->SetActive(true);

    int builtBefore = built;
    GameObject* c = pool.GetPooledObject();
    EXPECT_EQ(built, builtBefore + 1);
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    EXPECT_EQ(pool.pooledObjects[2].get(), c);
    EXPECT_FALSE(c->activeSelf());
    // The 4 come from the two copies activated above, each with a root and a child; the new third
    // copy adds nothing.
    EXPECT_EQ(hooks.enable, 4) << "a copy made mid-run fires no enable hooks of its own";

    // The search begins at slot 0 each time, so the freed first copy is found before the inactive
    // third one.
    a->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), a) << "a freed copy is reused before later ones";
}

TEST_F(ObjectPoolerTest, CopyUnderAnInactiveParentCountsAsFree) {
    auto& pool = MakePool(1);
    tick();
    GameObject* copy = pool.GetPooledObject();
    auto* holder = GameObject::Create("Holder");
    copy->transform().SetParent(&holder->transform());
    copy->SetActive(true);
    // The copy itself still counts as switched on, but it is inactive in the hierarchy. The pool
    // goes by the latter, so it hands the copy out although activeSelf is true.
    holder->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), copy);
}

TEST_F(ObjectPoolerTest, DespawnEverythingDeactivatesAndDestroysNothing) {
    auto& pool = MakePool(2);
    tick();
    // Three requests to a pool of two force one extra copy, so the despawn has to cover grown
    // copies as well as prewarmed ones.
    for (int i = 0; i < 3; ++i) pool.GetPooledObject()->SetActive(true);
    ASSERT_EQ(pool.pooledObjects.size(), 3u);

    pool.DespawnEverything();
    // Gives a deferred destruction a frame to take effect, so the checks below would notice one.
    tick();

    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (auto& copy : pool.pooledObjects) {
        ASSERT_TRUE(copy) << "nothing is destroyed";
        EXPECT_FALSE(copy->activeInHierarchy());
    }
    EXPECT_EQ(hooks.destroy, 0);
    EXPECT_EQ(pool.GetPooledObject(), pool.pooledObjects[0].get());

    auto& empty = MakePool(0, "Empty");
    tick();
    empty.DespawnEverything();
    EXPECT_TRUE(empty.pooledObjects.empty());
}

TEST_F(ObjectPoolerTest, EmptyOrNegativeAmountMakesTheFirstCopyOnDemand) {
    // A negative amount behaves like 0: nothing is prewarmed, and the first request goes through
    // the same growth as in a full pool.
    for (int amount : {0, -4}) {
        auto& pool = MakePool(amount);
        tick();
        EXPECT_TRUE(pool.pooledObjects.empty()) << amount;
        GameObject* copy = pool.GetPooledObject();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(pool.pooledObjects.size(), 1u);
    }
}

TEST_F(ObjectPoolerTest, RequestBeforeTheFirstFrameIsKeptByPrewarm) {
    auto& pool = MakePool(2);
    GameObject* early = pool.GetPooledObject();
    early->SetActive(true);
    tick();
    // The prewarm adds its full amount without counting what is already there: 1 early copy + 2 =
    // 3, with the early one kept in slot 0.
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    EXPECT_EQ(pool.pooledObjects[0].get(), early);
    pool.DespawnEverything();
    EXPECT_FALSE(early->activeSelf()) << "an early copy still belongs to the pool";
}

TEST_F(ObjectPoolerTest, CopyDestroyedByItsOwnBehaviourIsReplacedNotHandedOut) {
    auto& pool = MakePool(2);
    tick();
    GameObject* lost = pool.pooledObjects[0].get();
    GameObject* second = pool.pooledObjects[1].get();
    engine::Destroy(lost);
    // The destruction is complete after this frame. From here on the pointer to the lost copy
    // serves no purpose, and only its slot in the pool is checked.
    tick();

    GameObject* got = pool.GetPooledObject();
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, second) << "the lost slot is filled, keeping the order";
    EXPECT_FALSE(got->activeSelf());
    // The replacement goes into slot 0 and is not appended, so the size stays 2. It is chosen even
    // though the second copy is free, because slot 0 comes first.
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_EQ(pool.pooledObjects[0].get(), got);
    EXPECT_TRUE(log().Contains("lost a copy", engine::LogLevel::Warning));

    // The same during DespawnEverything: a lost copy is skipped.
    engine::Destroy(second);
    // Called without a frame in between, right after the destroy request. The slot stays in the
    // list, so the size is still 2.
    pool.DespawnEverything();
    EXPECT_EQ(pool.pooledObjects.size(), 2u);
}

TEST_F(ObjectPoolerTest, PoolWithoutTemplateStillHandsOutAnObject) {
    ExpectLoggedError("has no usable template");
    auto* g = GameObject::Create("Broken");
    auto* pool = g->AddComponent<velkor::ObjectPooler>();
    // The template can be called but returns null, which differs from the pool further down that
    // has no template set at all.
    pool->pooledObject = [] { return static_cast<GameObject*>(nullptr); };
    pool->pooledAmount = 2;
    tick();
    GameObject* copy = pool->GetPooledObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    // Two prewarmed copies ran into the null template, yet there is one message. The count is
    // taken before the next pool is created, so that one cannot add to it.
    EXPECT_EQ(log().Count("no usable template"), 1) << "reported once, not per copy";

    auto* none = GameObject::Create("None")->AddComponent<velkor::ObjectPooler>();
    EXPECT_NE(none->GetPooledObject(), nullptr);
}

template <class P>
class ParentedPoolTest : public ObjectPoolerTest {};
// Each case pairs a pool type with the local scale it must give its copies, so one test body
// covers both.
struct PixelsCase {
    using Pool = velkor::FlyingPixelsVFXPooler;
    static constexpr float kScale = 32;
};
struct ScoreCase {
    using Pool = velkor::ScoreNotifPooler;
    static constexpr float kScale = 1;
};
using ParentedPools = ::testing::Types<PixelsCase, ScoreCase>;
TYPED_TEST_SUITE(ParentedPoolTest, ParentedPools);

TYPED_TEST(ParentedPoolTest, PrewarmedAndOnDemandCopiesArePlacedUnderThePool) {
    // The base class depends on the type parameter, so its members are reached through this, and
    // the template keyword is needed for the explicit argument.
    auto& pool = this->template MakePool<typename TypeParam::Pool>(2);
    this->tick();
    for (int i = 0; i < 3; ++i) pool.GetPooledObject()->SetActive(true);  // the third is new
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    // The template's scale is 2, so both 32 and 1 prove that the pool sets the scale itself, on
    // prewarmed and later copies alike.
    const float s = TypeParam::kScale;
    for (auto& copy : pool.pooledObjects) {
        EXPECT_EQ(copy->transform().parent(), &pool.transform());
        EXPECT_EQ(copy->transform().localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_EQ(copy->transform().localScale(), engine::Vector3(s, s, s));
    }
}

// The counterpart of the test above: the plain pool neither adopts its copies nor touches their
// scale, so the template's 2 survives.
TEST_F(ObjectPoolerTest, GenericPoolLeavesCopiesWhereTheTemplatePutsThem) {
    auto& pool = MakePool(1);
    tick();
    EXPECT_EQ(pool.pooledObjects[0]->transform().parent(), nullptr);
    EXPECT_EQ(pool.pooledObjects[0]->transform().localScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
