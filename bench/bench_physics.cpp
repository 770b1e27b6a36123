// Cost of one physics step of a runner-sized scene (30 platforms, 20 dynamic walkers, 50 pickup
// triggers, 10 ground probes a step) through our layer, against the same scene on bare Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Both scenes are laid out by the same functions and constants, one from engine game objects and
// one from plain Box2D bodies. In each, Step pushes the walkers right, sends those past x 110
// back, advances the world by kStep, and then casts the downward rays. The benchmarks run 50
// untimed steps first, then time further ones. The ratio compares like with like only while both
// scenes do the same work, so a change to one belongs in the other too.
constexpr int kPlatforms = 30, kWalkers = 20, kTriggers = 50, kCasts = 10;
constexpr float kStep = 0.02f;

// The spacing equals the platform width of 4, so the 30 platforms form an unbroken floor from x -2
// to 118, past the point where walkers are sent back.
float PlatformX(int i) {
    return static_cast<float>(i) * 4.0f;
}
float WalkerX(int i) {
    return 2.0f + static_cast<float>(i) * 3.0f;
}
float TriggerX(int i) {
    return 1.0f + static_cast<float>(i) * 2.2f;
}

// Enter and stay calls count alike, so a lasting contact adds to the total again with each stay
// call. The int is borrowed and must outlive the component.
struct Counter : engine::Component {
    int* hits;
    explicit Counter(int* h) : hits(h) {}
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++*hits; }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++*hits; }
    void OnTriggerEnter2D(engine::Collider2D&) override { ++*hits; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++*hits; }
};

class LayerScene {
  public:
    // clock_ is declared before rt_ and so is set first; rt_ then takes ownership of that pointer.
    // With the two members swapped, rt_ would be built from an unset pointer.
    LayerScene() : clock_(new engine::VirtualClock), rt_(std::unique_ptr<engine::Clock>(clock_)) {
        for (int i = 0; i < kPlatforms; ++i) Box({PlatformX(i), 0}, {4, 1}, 8, false);
        for (int i = 0; i < kTriggers; ++i) Box({TriggerX(i), 1.0f}, {0.5f, 0.5f}, 14, true);
        for (int i = 0; i < kWalkers; ++i) {
            auto* g = Box({WalkerX(i), 1.5f}, {0.8f, 0.8f}, 9, false);
            auto* rb = g->AddComponent<engine::Rigidbody2D>();
            rb->SetFreezeRotation(true);
            g->AddComponent<Counter>(&callbacks);
            walkers_.push_back(rb);
        }
    }
    void Step() {
        engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
        for (auto* rb : walkers_) {
            rb->SetVelocity({3, rb->velocity().y});
            Vector2Wrap(rb);
        }
        physics.PhysicsStep(kStep);
        physics.DispatchContacts();
        engine::RaycastHit2D hits[3];
        // The rays start at the first ten walkers, so kCasts must not exceed kWalkers. A walker
        // standing on the floor has its centre at about 0.9, so its ray ends near -0.6 and crosses
        // the platform top at 0.5.
        for (int i = 0; i < kCasts; ++i) {
            engine::Vector2 p = walkers_[static_cast<size_t>(i)]->position();
            casts += engine::Physics2D::Linecast(p, {p.x, p.y - 1.5f}, engine::LayerMask::Of({8}),
                                                 hits, 3);
        }
    }
    int callbacks = 0;
    int casts = 0;

  private:
    // A walker moves about 3 * 0.02 = 0.06 a step. One that reaches 110.04 goes back to 10.04 at
    // the same height, so it stays over the floor however many steps are run.
    static void Vector2Wrap(engine::Rigidbody2D* rb) {
        engine::Vector2 p = rb->position();
        if (p.x > 110) rb->transform().SetPosition({p.x - 100, p.y});
    }
    engine::GameObject* Box(engine::Vector2 at, engine::Vector2 size, int layer, bool trigger) {
        auto* g = engine::GameObject::Create("b");
        g->SetLayer(layer);
        g->transform().SetPosition(at);
        auto* c = g->AddComponent<engine::BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return g;
    }
    engine::VirtualClock* clock_;
    engine::Runtime rt_;
    std::vector<engine::Rigidbody2D*> walkers_;
};

// Serves as its own contact listener and ray callback: world_ calls BeginContact while stepping
// and ReportFixture while casting. world_ keeps a pointer to this object, so it must stay where it
// was built.
class RawScene : public b2ContactListener, public b2RayCastCallback {
  public:
    RawScene() : world_(b2Vec2(0, -9.81f)) {
        world_.SetContactListener(this);
        for (int i = 0; i < kPlatforms; ++i) Box({PlatformX(i), 0}, {4, 1}, b2_staticBody, false);
        for (int i = 0; i < kTriggers; ++i)
            Box({TriggerX(i), 1.0f}, {0.5f, 0.5f}, b2_staticBody, true);
        for (int i = 0; i < kWalkers; ++i)
            walkers_.push_back(Box({WalkerX(i), 1.5f}, {0.8f, 0.8f}, b2_dynamicBody, false));
    }
    void Step() {
        for (b2Body* b : walkers_) {
            b->SetLinearVelocity({3, b->GetLinearVelocity().y});
            b2Vec2 p = b->GetPosition();
            if (p.x > 110) b->SetTransform({p.x - 100, p.y}, 0);
        }
        world_.Step(kStep, 8, 3);
        // Stays, as the layer reports them.
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) callbacks += 2;
        for (int i = 0; i < kCasts; ++i) {
            b2Vec2 p = walkers_[static_cast<size_t>(i)]->GetPosition();
            // Box2D reports fixtures along a ray in no fixed order, so the fractions are gathered
            // afresh for each ray, sorted nearest first and counted up to three, the size of the
            // layer's hit buffer.
            hits_.clear();
            world_.RayCast(this, p, {p.x, p.y - 1.5f});
            std::sort(hits_.begin(), hits_.end());
            casts += static_cast<int>(std::min<size_t>(hits_.size(), 3));
        }
    }
    void BeginContact(b2Contact*) override { callbacks += 2; }
    // Returning -1 ignores the fixture; returning 1 carries on without shortening the ray, so
    // platforms behind the first hit are collected too.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->GetFilterData().categoryBits != 0x100) return -1;
        hits_.push_back(fraction);
        return 1;
    }
    int callbacks = 0;
    int casts = 0;

  private:
    b2Body* Box(b2Vec2 at, b2Vec2 size, b2BodyType type, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.fixedRotation = type == b2_dynamicBody;
        b2Body* b = world_.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents: a 4 by 1 platform passes 2 and 0.5.
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = sensor;
        // These are bits 14, 8 and 9, the layer numbers LayerScene gives its triggers, platforms
        // and walkers.
        fd.filter.categoryBits = static_cast<uint16>(sensor                  ? 0x4000
                                                     : type == b2_staticBody ? 0x100
                                                                             : 0x200);
        b->CreateFixture(&fd);
        return b;
    }
    b2World world_;
    std::vector<b2Body*> walkers_;
    std::vector<float> hits_;
};

// Fifty steps are one second of simulated time. Walkers start with their centres at 1.5 and have
// 0.6 to drop, which takes about 0.35 s under 9.81 gravity, so timing begins with them on the
// floor.
void Settle(LayerScene& a, RawScene& b) {
    for (int i = 0; i < 50; ++i) {
        a.Step();
        b.Step();
    }
}

void BM_PhysicsStep_Layer(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    LayerScene scene;
    for (int i = 0; i < 50; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    benchmark::DoNotOptimize(scene.callbacks);
    state.counters["callbacks_per_step"] =
        benchmark::Counter(scene.callbacks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep_Layer)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_RawBox2D(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < 50; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    benchmark::DoNotOptimize(scene.callbacks);
}
BENCHMARK(BM_PhysicsStep_RawBox2D)->Unit(benchmark::kMicrosecond);

// Both scenes stepped alternately in one loop, so the ratio sees the same machine state.
void BM_PhysicsStep_LayerOverRaw(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    LayerScene layer;
    RawScene raw;
    Settle(layer, raw);
    using Clock = std::chrono::steady_clock;
    double layerSec = 0, rawSec = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        layer.Step();
        auto t1 = Clock::now();
        // t1 closes the layer's span and opens this one, so nothing but the two steps falls
        // between the readings.
        raw.Step();
        auto t2 = Clock::now();
        layerSec += std::chrono::duration<double>(t1 - t0).count();
        rawSec += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = layerSec / n * 1e6;
    state.counters["raw_us"] = rawSec / n * 1e6;
    state.counters["ratio"] = rawSec > 0 ? layerSec / rawSec : 0;
}
BENCHMARK(BM_PhysicsStep_LayerOverRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
