#pragma once
// A typed notification owned by the component that emits it. Listeners connect with their own
// life token (usually in Start), so a destroyed or unloaded listener is skipped and dropped;
// nothing a signal holds keeps a scene alive. Delivery is synchronous, in connection order.
// Connecting or disconnecting during an emit is safe: a slot connected then waits for the next
// emit, and one disconnected then is not called again, in this emit or later.
// A slot that throws is logged like any hook; the other listeners and the emitter carry on.
//
//   // emitter:  engine::Signal<int> onScore;   onScore.Emit(10);
//   // listener: run->onScore.Connect(this, &Hud::ShowScore);
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Names one connection, for Disconnect. 0 is never a connection.
using Connection = uint64_t;

template <class... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    // A signal belongs to one emitter; copying it would copy its listeners into another.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // `slot` runs on each emit while `listener` lives.
    Connection Connect(const Object& listener, Slot slot) {
        Compact();  // drops listeners gone since the last emit, so they are not held until then
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->life = listener.lifeToken();
        entry->slot = std::move(slot);
        entries_.push_back(std::move(entry));
        return lastId_;
    }
    // A member function of the listener itself.
    template <class T>
    Connection Connect(T* listener, void (T::*method)(Args...)) {
        return Connect(*listener,
                       [listener, method](Args... args) { (listener->*method)(args...); });
    }

    void Disconnect(Connection id) {
        for (auto& e : entries_) {
            if (e->id == id) e->removed = true;
        }
        Compact();
    }
    // Every connection `listener` made.
    void DisconnectAll(const Object& listener) {
        for (auto& e : entries_) {
            if (e->life == listener.lifeToken()) e->removed = true;
        }
        Compact();
    }

    void Emit(Args... args) {
        ++emitting_;
        // Slots connected during this emit sit past `count` and wait for the next one. Each entry
        // is held while its slot runs, so a connect that grows the list cannot move it.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Entry> e = entries_[i];
            if (e->removed || !e->life->alive) continue;
            try {
                e->slot(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in a signal listener: ") + ex.what());
            } catch (...) {
                Log::Error("Exception in a signal listener");
            }
        }
        --emitting_;
        Compact();
    }

    // Live connections (listeners destroyed since the last emit are not counted).
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& e : entries_) {
            if (!e->removed && e->life->alive) ++n;
        }
        return n;
    }

  private:
    struct Entry {
        Connection id = 0;
        std::shared_ptr<Object::Life> life;
        Slot slot;
        bool removed = false;
    };

    void Compact() {
        if (emitting_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            return e->removed || !e->life->alive;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Connection lastId_ = 0;
    int emitting_ = 0;
};

}  // namespace engine
