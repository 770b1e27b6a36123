/*
 * Builds small scenes for physics tests and records the contact callbacks their objects receive. A
 * test makes shapes with Box, gives some of them a body with Body and attaches a recorder with
 * Log; each callback then appends one text line to the fixture's journal, in the order of
 * delivery, and Count looks lines up in it. The recorders share that one journal through a plain
 * pointer, and nothing here empties it, so a test that runs several scenes has to clear it between
 * them.
 */
#pragma once
// Small scenes built in code for the physics tests, and a component that writes down every
// contact callback it receives.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

using Journal = std::vector<std::string>;

// Lines look like "box:CollisionEnter ground@8".
struct ContactLog : engine::Component {
    Journal* journal = nullptr;
    std::string who;
    // Refreshed on enter and stay but not on exit, so after a contact ends it still holds the last
    // touching state.
    engine::Collision2D lastCollision;
    // When set, the object switches itself off from inside its own enter callback, after the line
    // has been written.
    bool deactivateOnEnter = false;

    ContactLog(Journal* j, std::string w) : journal(j), who(std::move(w)) {}

    // The number after the @ is the other object's layer at the moment of the call, so changing
    // its layer between enter and exit changes the text to look for.
    void Note(const char* kind, engine::Collider2D& other) {
        journal->push_back(who + ":" + kind + " " + other.gameObject().name() + "@" +
                           std::to_string(other.gameObject().layer()));
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        lastCollision = c;
        Note("CollisionEnter", *c.collider);
        if (deactivateOnEnter) gameObject().SetActive(false);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        lastCollision = c;
        Note("CollisionStay", *c.collider);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        Note("CollisionExit", *c.collider);
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Note("TriggerEnter", other);
        if (deactivateOnEnter) gameObject().SetActive(false);
    }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other); }
};

class PhysicsTest : public HeadlessTest {
  protected:
    // One frame of exactly one physics step.
    void step(int n = 1) { tick(n, 0.02); }

    // Adds a collider but no Rigidbody2D; call Body on the result for something that has to move
    // under physics.
    engine::GameObject* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            int layer = 0, bool trigger = false) {
        auto* g = engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return g;
    }
    engine::Rigidbody2D* Body(engine::GameObject* g,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    ContactLog* Log(engine::GameObject* g, const std::string& who) {
        return g->AddComponent<ContactLog>(&journal, who);
    }
    // Matches whole lines: "box:CollisionEnter ground" without its "@8" counts nothing.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : journal)
            if (l == line) ++n;
        return n;
    }
    engine::PhysicsSystem& physics() { return engine::PhysicsSystem::Get(); }

    Journal journal;
};

}  // namespace velkor::test
