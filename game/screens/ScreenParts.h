#pragma once
// Small helpers the run screens share for their texts.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace velkor {

// The label a hidden text holds; empty without the text.
inline std::string Label(const engine::Ref<engine::Text>& t) {
    return t ? t->text : std::string();
}

inline void SetText(const engine::Ref<engine::Text>& t, std::string text) {
    if (t) t->text = std::move(text);
}

// Moves a screen element along one local axis, keeping the other. A UI element moves by its
// anchored position, which also holds before its first layout (a moved Transform would be laid
// over then).
inline void SetLocalAxis(const engine::Ref<engine::GameObject>& object, int axis, float value) {
    engine::GameObject* g = object.get();
    if (!g) return;
    if (auto* rt = g->GetComponent<engine::RectTransform>()) {
        engine::Vector2 p = rt->anchoredPosition();
        (axis == 0 ? p.x : p.y) = value;
        rt->SetAnchoredPosition(p);
        return;
    }
    engine::Vector3 p = g->transform().localPosition();
    (axis == 0 ? p.x : p.y) = value;
    g->transform().SetLocalPosition(p);
}

}  // namespace velkor
