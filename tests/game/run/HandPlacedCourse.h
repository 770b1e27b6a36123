#pragma once
// A fixed course for the hero and run-controller tests: the run scene now generates its course,
// so these tests lay the hand-placed layout of RunCourse themselves (colliders only) and stop the
// level generator. A feed stands in for the generator's wire-stretch reports, as the generator
// writes them when it lays a stretch.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/RunCourse.h"
#include "game/state/GlobalGameController.h"

namespace velkor::test {

class HandPlacedCourse : public engine::Component {
  public:
    struct Stretch {
        engine::Vector3 middle, end;
    };
    std::vector<Stretch> wireStretches;  // left to right

    void Update() override {
        GlobalGameController* c = GlobalGameController::control.get();
        if (!c || !c->thePlayer || !c->theGameManager) return;
        float x = c->thePlayer->transform().position().x;
        // A stretch stays the latest one "laid" until the hero is a unit past its end, so the
        // run controller sees the hero pass the end and lets the next stretch roll.
        while (next_ < wireStretches.size() && wireStretches[next_].end.x + 1 <= x) ++next_;
        if (next_ >= wireStretches.size()) return;
        c->theGameManager->lastWiresMiddlePos = wireStretches[next_].middle;
        c->theGameManager->lastWiresEndPos = wireStretches[next_].end;
    }

  private:
    size_t next_ = 0;
};

// Lays the course into the loaded scene and stops the generator laying its own.
inline void LayHandPlacedCourse(const RunCourse& course, float thickness) {
    if (engine::GameObject* gen = engine::GameObject::Find("ObjectGenerator"))
        gen->SetActive(false);
    auto* feed = engine::GameObject::Create("HandPlacedCourse")->AddComponent<HandPlacedCourse>();
    for (const CoursePiece& p : course.pieces) {
        float w = p.right - p.left;
        engine::GameObject* g = engine::GameObject::Create("CoursePiece");
        g->transform().SetPosition({p.left, p.top, 0});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        auto oneWay = [&] {
            box->SetUsedByEffector(true);
            g->AddComponent<engine::PlatformEffector2D>();
        };
        switch (p.kind) {
            case CoursePiece::Kind::Floor:
                g->SetLayer(layers::kGround);
                box->SetSize({w, 4});
                box->SetOffset({w / 2, -2});
                break;
            case CoursePiece::Kind::Platform:
                g->SetLayer(layers::kGround);
                box->SetSize({w, thickness});
                box->SetOffset({w / 2, -thickness / 2});
                oneWay();
                break;
            case CoursePiece::Kind::Wires:
                g->SetLayer(layers::kWires);
                box->SetSize({w, 0.1f});
                box->SetOffset({w / 2, -0.05f});
                oneWay();
                feed->wireStretches.push_back({{p.left + w / 2, p.top, 0}, {p.right, p.top, 0}});
                break;
            case CoursePiece::Kind::Bouncy:
                g->SetLayer(layers::kBouncy);
                box->SetIsTrigger(true);
                box->SetSize({w, 0.2f});
                box->SetOffset({w / 2, 0});
                break;
        }
    }
}

}  // namespace velkor::test
