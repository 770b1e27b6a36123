// Signals: who hears an emit, in what order, and what happens when listeners come and go mid-emit.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;

namespace {

using Heard = std::vector<std::string>;

struct Emitter : engine::Component {
    engine::Signal<int> onValue;
};

// Connects to its source in Start, as game listeners do. With `keep` set, the slot takes it over,
// so a test can see when the signal lets go of the slot.
struct Listener : engine::Component {
    engine::Ref<Emitter> source;
    // Points at the fixture's list, which all listeners of a test share, so the entries show the
    // order across listeners.
    Heard* heard = nullptr;
    std::string label;
    std::shared_ptr<int> keep;
    void Start() override {
        Emitter* s = source.get();
        if (!s) return;
        // Moving empties the listener's own pointer. A copy left in the component would keep the
        // value alive until the component is freed and hide whether the slot was released.
        if (keep)
            s->onValue.Connect(*this, [this, k = std::move(keep)](int v) { Hear(v); });
        else
            s->onValue.Connect(this, &Listener::Hear);
    }
    void Hear(int v) { heard->push_back(label + std::to_string(v)); }
};

class SignalTest : public velkor::test::HeadlessTest {
  protected:
    Heard heard;

    Emitter* MakeEmitter() { return GameObject::Create("emitter")->AddComponent<Emitter>(); }
    // The fields are filled in after the component is added. That is early enough because Start,
    // which reads them, waits for the next tick; a listener therefore hears nothing until the test
    // has ticked once.
    Listener* MakeListener(Emitter* source, std::string label,
                           engine::Transform* parent = nullptr) {
        auto* l = GameObject::Create("listener " + label, parent)->AddComponent<Listener>();
        l->source = source;
        l->heard = &heard;
        l->label = std::move(label);
        return l;
    }
    // A plain slot that notes its label, tied to `owner`'s life.
    engine::Connection Note(Emitter* e, const engine::Object& owner, std::string label) {
        return e->onValue.Connect(
            owner, [this, label](int v) { heard.push_back(label + std::to_string(v)); });
    }
};

}  // namespace

TEST_F(SignalTest, DeliversInConnectionOrderNotCreationOrder) {
    Emitter* e = MakeEmitter();
    auto* owner = GameObject::Create("owner");
    Note(e, *owner, "c");
    // Only this connection is kept, since it is the one removed below to show that a new
    // connection does not get its old place back.
    const engine::Connection a = Note(e, *owner, "a");
    Note(e, *owner, "b");
    e->onValue.Emit(1);
    EXPECT_EQ(heard, (Heard{"c1", "a1", "b1"}));

    // Reconnecting goes to the back of the line.
    e->onValue.Disconnect(a);
    Note(e, *owner, "a");
    heard.clear();
    e->onValue.Emit(2);
    EXPECT_EQ(heard, (Heard{"c2", "b2", "a2"}));
}

TEST_F(SignalTest, ListenersConnectedInStartHearLaterEmits) {
    Emitter* e = MakeEmitter();
    MakeListener(e, "x");
    MakeListener(e, "y");
    // Start has not run yet, so the signal still has no listeners and the emit reaches nobody.
    e->onValue.Emit(1);
    EXPECT_TRUE(heard.empty()) << "nobody has started yet";
    tick();
    e->onValue.Emit(2);
    EXPECT_EQ(heard, (Heard{"x2", "y2"}));
}

TEST_F(SignalTest, ADestroyedListenerIsSkippedAndItsSlotReleased) {
    struct Case {
        const char* how;
        void (*destroy)(Listener*);
    };
    // Three ways for a listener to die: directly, with its object, and with an ancestor. The
    // signal has to notice each of them without being told by the listener.
    const Case cases[] = {
        {"its component destroyed", [](Listener* l) { engine::Destroy(l); }},
        {"its object destroyed", [](Listener* l) { engine::Destroy(&l->gameObject()); }},
        {"its parent destroyed",
         [](Listener* l) { engine::Destroy(&l->transform().parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        heard.clear();
        Emitter* e = MakeEmitter();
        auto* parent = GameObject::Create("parent");
        Listener* gone = MakeListener(e, "gone", &parent->transform());
        auto keep = std::make_shared<int>(0);
        gone->keep = keep;
        MakeListener(e, "stays");
        // Start runs here and moves the value into the slot. The test's own copy is dropped only
        // afterwards, which leaves the slot as the last holder that the weak pointer can watch.
        tick();
        std::weak_ptr<int> held = keep;
        keep.reset();

        c.destroy(gone);
        // No frame has passed since the destroy, so the listener may not be freed yet. Being
        // marked as destroyed has to be enough to skip it.
        e->onValue.Emit(1);
        EXPECT_EQ(heard, (Heard{"stays1"}));
        EXPECT_EQ(e->onValue.listenerCount(), 1u);
        EXPECT_TRUE(held.expired()) << "the emit drops the dead listener's slot";
        tick();  // the destroyed objects are freed; the signal holds nothing of theirs
        e->onValue.Emit(2);
        EXPECT_EQ(heard, (Heard{"stays1", "stays2"}));
        engine::Destroy(&e->gameObject());
    }
}

TEST_F(SignalTest, AListenerDestroyedByAnEarlierOneIsNotCalledInTheSameEmit) {
    Emitter* e = MakeEmitter();
    auto* owner = GameObject::Create("owner");
    Listener* victim = nullptr;
    // Connected before the victim's Start has run, so it is first in line. It captures the pointer
    // by reference because the victim is created after it.
    e->onValue.Connect(*owner, [&](int) {
        heard.push_back("killer");
        engine::Destroy(victim);
    });
    victim = MakeListener(e, "victim");
    tick();
    e->onValue.Emit(1);
    EXPECT_EQ(heard, (Heard{"killer"}));
}

TEST_F(SignalTest, SceneUnloadDisconnectsItsListeners) {
    Emitter* e = nullptr;
    std::weak_ptr<int> firstSlot;
    // The builders run when their scene loads. The emitter is made in the first scene but moved
    // out of it, so it outlasts the listener created beside it.
    engine::SceneManager::SetBuildTable({
        {"First",
         [&] {
             e = MakeEmitter();
             engine::DontDestroyOnLoad(&e->gameObject());
             Listener* l = MakeListener(e, "first");
             l->keep = std::make_shared<int>(0);
             // Watched while the listener still holds the value; its Start later moves that value
             // into the slot, and the weak pointer follows it there.
             firstSlot = l->keep;
         }},
        {"Second", [&] { MakeListener(e, "second"); }},
    });
    runtime().LoadSceneNow(0);
    tick();
    e->onValue.Emit(1);
    EXPECT_EQ(heard, (Heard{"first1"}));

    engine::SceneManager::LoadScene("Second");
    tick();  // the load happens at the end of this frame
    tick();  // the new listener starts
    ASSERT_TRUE(e->alive()) << "the emitter lives in the persistent scene";
    e->onValue.Emit(2);
    EXPECT_EQ(heard, (Heard{"first1", "second2"}));
    EXPECT_TRUE(firstSlot.expired()) << "the unloaded listener's slot is dropped";
    EXPECT_EQ(e->onValue.listenerCount(), 1u);
}

TEST_F(SignalTest, ConnectingReleasesSlotsOfListenersThatAreGone) {
    Emitter* e = MakeEmitter();
    Listener* gone = MakeListener(e, "gone");
    auto keep = std::make_shared<int>(0);
    gone->keep = keep;
    tick();
    std::weak_ptr<int> held = keep;
    keep.reset();
    engine::Destroy(gone);
    // No emit follows the destroy, so the dead slot has to be gone by the end of this Connect.
    // Otherwise a signal that is seldom emitted would pile up slots of dead listeners.
    Note(e, *GameObject::Create("later"), "later");
    EXPECT_TRUE(held.expired()) << "a signal that is not emitted again still lets go";
}

TEST_F(SignalTest, AListenerCanDisconnectItselfAndOthersDuringAnEmit) {
    Emitter* e = MakeEmitter();
    auto* owner = GameObject::Create("owner");
    // Declared up front and captured by reference, because a slot can only learn its own id after
    // Connect has returned.
    engine::Connection a = 0, b = 0, c = 0;
    a = e->onValue.Connect(*owner, [&](int v) {
        heard.push_back("a" + std::to_string(v));
        e->onValue.Disconnect(a);  // itself, while its own slot runs
        e->onValue.Disconnect(c);  // one still to come in this emit
    });
    b = Note(e, *owner, "b");
    c = Note(e, *owner, "c");
    e->onValue.Connect(*owner, [&](int v) {
        heard.push_back("d" + std::to_string(v));
        e->onValue.Disconnect(b);  // one already called in this emit
    });
    e->onValue.Emit(1);
    // "a" removes itself and c, b is still heard, then "d" removes b. That makes a1, b1, d1 here
    // and leaves just "d" for the second emit.
    EXPECT_EQ(heard, (Heard{"a1", "b1", "d1"}));
    heard.clear();
    e->onValue.Emit(2);
    EXPECT_EQ(heard, (Heard{"d2"}));
    EXPECT_EQ(e->onValue.listenerCount(), 1u);
}

TEST_F(SignalTest, DisconnectAllDuringAnEmitSkipsTheRestOfThatListener) {
    Emitter* e = MakeEmitter();
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    e->onValue.Connect(*first, [&](int) {
        heard.push_back("first");
        // Removes by owner, so both later slots of the second object are skipped in this emit,
        // while the first object's other slot between them is still called.
        e->onValue.DisconnectAll(*second);
    });
    Note(e, *second, "second");
    Note(e, *first, "first again");
    Note(e, *second, "second");
    e->onValue.Emit(1);
    EXPECT_EQ(heard, (Heard{"first", "first again1"}));
    EXPECT_EQ(e->onValue.listenerCount(), 2u);
}

TEST_F(SignalTest, AListenerConnectedDuringAnEmitWaitsForTheNext) {
    Emitter* e = MakeEmitter();
    auto* owner = GameObject::Create("owner");
    bool connected = false;
    e->onValue.Connect(*owner, [&](int v) {
        heard.push_back("a" + std::to_string(v));
        // Lets just the first emit add listeners. The flag is also read through the slot's
        // captures, which have to stay valid while the list grows.
        if (connected) return;
        connected = true;
        // Enough to move the signal's storage while this slot runs.
        for (int i = 0; i < 64; ++i) Note(e, *owner, "n");
    });
    e->onValue.Emit(1);
    EXPECT_EQ(heard, (Heard{"a1"}));
    heard.clear();
    e->onValue.Emit(2);
    // Stops here on a wrong size, since front and back need a non-empty list. The 65 entries are
    // the first listener plus the 64 added during the earlier emit.
    ASSERT_EQ(heard.size(), 65u);
    EXPECT_EQ(heard.front(), "a2");
    EXPECT_EQ(heard.back(), "n2");
}

TEST_F(SignalTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    ExpectLoggedError("Exception in a signal listener: listener broke");
    Emitter* e = MakeEmitter();
    auto* owner = GameObject::Create("owner");
    // Connected first, so the later listener is heard only if the emit carries on past the
    // exception.
    e->onValue.Connect(*owner, [](int) { throw std::runtime_error("listener broke"); });
    Listener* later = MakeListener(e, "later");
    tick();
    EXPECT_NO_THROW(e->onValue.Emit(1));
    EXPECT_EQ(heard, (Heard{"later1"}));

    // The signal still tidies up after a throwing emit.
    auto keep = std::make_shared<int>(0);
    std::weak_ptr<int> held = keep;
    // A second slot for the same owner, holding the value to watch. Destroying the owner has to
    // release it even though the next emit throws again.
    e->onValue.Connect(*later, [k = std::move(keep)](int) {});
    engine::Destroy(later);
    e->onValue.Emit(2);
    EXPECT_TRUE(held.expired());
    // Throwing does not disconnect a slot: the one left is the thrower.
    EXPECT_EQ(e->onValue.listenerCount(), 1u);
}
