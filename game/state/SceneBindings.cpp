/*
 * Keeps a process-wide list of binders, keyed by field name, and runs those whose kinds match a
 * scene start. Libraries fill it through Add, and Bind then walks it in order, so a binder must
 * not add or remove entries itself.
 */
#include "game/state/SceneBindings.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace velkor {

SceneBindings& SceneBindings::Instance() {
    static SceneBindings instance;
    return instance;
}

void SceneBindings::Add(const std::string& field, uint8_t kinds, Binder binder) {
    for (Entry& e : entries_) {
        if (e.field == field) {
            // Replacing in place keeps the entry's position, and with it the running order.
            e.kinds = kinds;
            e.binder = std::move(binder);
            return;
        }
    }
    entries_.push_back({field, kinds, std::move(binder)});
}

void SceneBindings::Remove(const std::string& field) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.field == field; }),
                   entries_.end());
}

bool SceneBindings::Has(const std::string& field) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.field == field; });
}

void SceneBindings::Bind(GlobalGameController& record, BindKind kind) const {
    for (const Entry& e : entries_) {
        // Kinds are bits: an entry with kBindRun | kBindTutorial (6) gives 0 against kBindHub (8)
        // and is skipped.
        if (!(e.kinds & kind) || !e.binder) continue;
        engine::Runtime::Guard(e.field.c_str(), [&] { e.binder(record); });
    }
}

void SceneBindings::Clear() {
    entries_.clear();
    heroTransform = nullptr;
    placeLastRunSign = nullptr;
    showDistanceMark = nullptr;
    takeNoPowerupScore = nullptr;
}

}  // namespace velkor
