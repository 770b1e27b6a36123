/*
 * Lays out the registered canvases, draws their graphics and turns touches into pointer events.
 * Drawing and hit testing share one depth-first walk, so the graphic drawn last is the first one
 * hit. Layout stores the screen size, which drawing takes from its target and the next input poll
 * uses again. State for each finger lives in a map from its first touch until it ends or vanishes,
 * and handlers are looked up by climbing from the hit object to its parents.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

GameObject* ParentObject(GameObject* g) {
    Transform* p = g ? g->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

// Returns the first live, enabled component that implements H, in component order. A second
// handler of the same kind on one object gets no event.
template <class H>
H* HandlerOn(GameObject* g) {
    if (!g || !g->alive()) return nullptr;
    for (const auto& c : g->components())
        if (c->alive() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

// The first object from `g` up with a live handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* g) {
    for (; g; g = ParentObject(g))
        if (HandlerOn<H>(g)) return g;
    return nullptr;
}

// Does nothing when the object is null, dead or has no handler. The handler is looked up again at
// each send, because an earlier callback may have disabled or removed it. The call runs under
// Runtime::Guard, as UIEvent's listeners do.
template <class H, class F>
void Send(GameObject* g, const char* what, F call) {
    if (H* h = HandlerOn<H>(g)) Runtime::Guard(what, [&] { call(*h); });
}

}  // namespace

UISystem::UISystem() {
    // Pointer events read this frame's touches, so the input service must be there first.
    Runtime::Current().Service<InputSystem>();
}

// The list holds plain pointers that it doesn't own, so a canvas must unregister before it is
// freed. Registering twice keeps one entry; a double entry would draw the canvas twice.
void UISystem::Register(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::Unregister(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

// Returns the outermost active canvases, lowest sortingOrder first. A nested canvas is left out
// because the walk of its outer canvas reaches it. The sort is stable, so canvases with equal
// order stay in registration order.
std::vector<Canvas*> UISystem::CanvasesInOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        GameObject* parent = ParentObject(&c->gameObject());
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // part of an outer one
        roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// A parent's rectangle must be settled before its children's, since each child is placed inside
// it. An inactive object is skipped with its whole subtree and keeps its earlier layout.
void UISystem::LayoutChildren(Transform& t, const Rect& parentRect) {
    for (Transform* child : t.children()) {
        GameObject& g = child->gameObject();
        if (!g.activeSelf() || g.destroyed()) continue;
        RectTransform& rt = RectTransform::Of(g);
        rt.LayoutIn(parentRect);
        LayoutChildren(*child, rt.rect());
    }
}

void UISystem::Layout(int w, int h) {
    // At least one pixel each way, so a zero-sized target can't produce an empty root.
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
    const float fw = static_cast<float>(screenWidth_), fh = static_cast<float>(screenHeight_);
    for (Canvas* c : CanvasesInOrder()) {
        float scale = 1;
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            scale = scaler->ComputeScaleFactor(screenWidth_, screenHeight_);
        // The scale divides the screen size below, so zero, negative or non-finite factors fall
        // back to 1.
        if (!std::isfinite(scale) || scale <= 0) scale = 1;
        c->scaleFactor_ = scale;
        RectTransform& rt = RectTransform::Of(c->gameObject());
        // The root is sized in canvas units but centred in pixels: a 1280x720 screen at scale 2
        // gives 640x360 units centred on (640, 360).
        rt.LayoutAsRoot({fw / scale, fh / scale}, {fw * 0.5f, fh * 0.5f}, scale);
        LayoutChildren(c->transform(), rt.rect());
    }
}

// Visits an object's own graphics before its children, so children are drawn over their parent.
// The state is passed by value, which keeps a group's effect inside its own subtree.
void UISystem::Visit(Transform& t, VisitState state, const GraphicVisitor& fn) {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy() || g.destroyed()) return;
    if (auto* group = g.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Drops what the outer groups passed down; this group's own alpha and blocking still apply
        // below.
        if (group->ignoreParentGroups) state = {};
        const float a = std::isfinite(group->alpha) ? Mathf::Clamp01(group->alpha) : 1.0f;
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        state.alpha *= a;
        state.blocks = state.blocks && group->blocksRaycasts;
    }
    for (Graphic* graphic : g.GetComponents<Graphic>())
        if (graphic->enabled()) fn(*graphic, state);
    for (Transform* child : t.children()) Visit(*child, state, fn);
}

void UISystem::DrawInto(Framebuffer& target) {
    Layout(target.width(), target.height());
    for (Canvas* c : CanvasesInOrder()) {
        Visit(c->transform(), {}, [&](Graphic& graphic, const VisitState& s) {
            if (s.alpha <= 0) return;
            UIDrawContext ctx{target, screenHeight_, s.alpha};
            graphic.Draw(ctx);
        });
    }
}

// When drawing is off no layout happens here either, and PollInput goes on using the last stored
// size.
void UISystem::Render() {
    auto* rs = Runtime::Current().FindService<RenderSystem>();
    if (rs && rs->drawingEnabled()) DrawInto(rs->framebuffer());
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Canvas* c : CanvasesInOrder()) {
        Visit(c->transform(), {}, [&](Graphic& graphic, const VisitState& s) {
            // Counts each visited graphic across all canvases, including those that can't be hit,
            // so depth equals the drawing position. Values are unique, and the descending sort
            // below puts the topmost hit first.
            ++depth;
            if (!graphic.raycastTarget || !s.blocks || !graphic.Raycast(p)) return;
            RaycastResult r;
            r.gameObject = &graphic.gameObject();
            r.graphic = &graphic;
            r.sortingOrder = c->sortingOrder;
            r.depth = depth;
            hits.push_back(r);
        });
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    return hits;
}

void UISystem::PollInput() {
    // Hit tests use the rectangles from the latest layout, so it is refreshed before touches are
    // handled.
    Layout(screenWidth_, screenHeight_);
    ProcessTouches();
}

void UISystem::ProcessTouches() {
    // A copy, so handlers that change the input state can't disturb the loop.
    const auto touches = Runtime::Current().Service<InputSystem>().touches();
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        p.position = t.position;
        p.delta = t.deltaPosition;
        auto hits = RaycastAll(t.position);
        GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
        p.pointerEnter = hit;

        switch (t.phase) {
            case TouchPhase::Began: {
                p.pressPosition = t.position;
                p.rawPointerPress = hit;
                p.eligibleForClick = true;
                p.dragging = false;
                GameObject* down = HandlerObject<IPointerDownHandler>(hit);
                // Without a press handler the nearest click handler becomes the pressed object, so
                // the release can still be matched to it. Press and drag targets are both stored
                // before the callback, which can then read them from the event.
                p.pointerPress = down ? down : HandlerObject<IPointerClickHandler>(hit);
                p.pointerDrag = HandlerObject<IDragHandler>(hit);
                Send<IPointerDownHandler>(down, "OnPointerDown",
                                          [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // The distance is measured from the press point, not from the last frame: with a
                // threshold of 5, an offset of (3, 4) starts the drag. When press and drag share
                // one object the press stays alive and can still end in a click.
                if (p.pointerDrag && !p.dragging &&
                    (t.position - p.pressPosition).magnitude() >= dragThreshold) {
                    // A drag taken by another object than the press ends the press.
                    if (p.pointerPress && p.pointerPress.get() != p.pointerDrag.get()) {
                        Send<IPointerUpHandler>(p.pointerPress.get(), "OnPointerUp",
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                        p.pointerPress.reset();
                        p.eligibleForClick = false;
                    }
                    p.dragging = true;
                    Send<IBeginDragHandler>(p.pointerDrag.get(), "OnBeginDrag",
                                            [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
                }
                // The frame that starts the drag can send both OnBeginDrag and OnDrag; a
                // stationary finger sends no OnDrag.
                if (p.dragging && t.phase == TouchPhase::Moved)
                    Send<IDragHandler>(p.pointerDrag.get(), "OnDrag",
                                       [&](IDragHandler& h) { h.OnDrag(p); });
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                GameObject* press = p.pointerPress.get();
                Send<IPointerUpHandler>(press, "OnPointerUp",
                                        [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                // A click needs a normal end, and the nearest click handler above the release
                // point must be the pressed object itself. The order is up, click, then end of
                // drag.
                if (t.phase == TouchPhase::Ended && p.eligibleForClick && press &&
                    HandlerObject<IPointerClickHandler>(hit) == press)
                    Send<IPointerClickHandler>(
                        press, "OnPointerClick",
                        [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
                if (p.dragging)
                    Send<IEndDragHandler>(p.pointerDrag.get(), "OnEndDrag",
                                          [&](IEndDragHandler& h) { h.OnEndDrag(p); });
                // The reference p points into this entry, so erasing comes after its last use.
                pointers_.erase(t.fingerId);
                break;
            }
        }
    }
    // Touches that vanished without ending (a runtime reset, a lost device) end quietly.
    std::erase_if(pointers_, [&](const auto& kv) { return !seen.count(kv.first); });
}

// Answers from the last processed touch without a new hit test. A lifted finger has no entry and
// gives false.
bool UISystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

// The pointer stays valid while other fingers come and go, since map nodes don't move, but not
// past the end of its own touch.
const PointerEventData* UISystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    Runtime* rt = Runtime::CurrentOrNull();
    UISystem* ui = rt ? rt->FindService<UISystem>() : nullptr;
    return ui ? ui->RaycastAll(p) : std::vector<RaycastResult>{};
}

// Tests the current mouse position afresh, unlike the overload below, which reads a finger's
// recorded hit.
bool EventSystem::IsPointerOverGameObject() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return false;
    Vector3 m = rt->Service<InputSystem>().mousePosition();
    return !RaycastAll({m.x, m.y}).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    Runtime* rt = Runtime::CurrentOrNull();
    UISystem* ui = rt ? rt->FindService<UISystem>() : nullptr;
    return ui && ui->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
