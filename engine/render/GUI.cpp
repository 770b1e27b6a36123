/*
 * Records immediate-mode GUI calls in a list and paints them later in one sweep, while button and
 * scroll input is resolved at the call itself. BeginFrame latches the pointer state fed in
 * beforehand and empties the list; widget calls then scale, offset and clip their rectangles and
 * queue draws; Flush sorts and paints them. The static GUI functions forward to the one GuiPass
 * that RenderSystem hands out, so depth, colour and scale set by one caller stay in force for the
 * next.
 */
#include "engine/render/GUI.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GuiPass.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
GuiPass& pass() {
    return RenderSystem::Get().gui();
}

// The overlay's look: dark panel, steel edge, cream text.
constexpr Color kButtonFace = Color::FromHex(0x1a1640, 0.9f);
constexpr Color kButtonHot = Color::FromHex(0x2e1f5e, 0.95f);
constexpr Color kButtonEdge = Color::FromHex(0x8d99ae);
constexpr Color kText = Color::FromHex(0xfff4d6);

// Works per channel, alpha included, so a half-transparent GUI colour fades panels and text alike.
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void GuiPass::BeginFrame() {
    depth = 0;
    color = Color::white();
    scale = {1, 1};
    draws_.clear();
    // Drops scroll views left open in the previous pass, so their offset and clip can't leak into
    // this one.
    scrolls_.clear();
    // The old state must be saved before it is overwritten: drags need the movement and buttons
    // need the press and release edges.
    lastPointer_ = pointer_;
    wasPressed_ = pressed_;
    pointer_ = nextPointer_;
    pressed_ = nextPressed_;
    // pressPos_ keeps the start of the press until the next one, so it is still known on the
    // release frame. Levelling lastPointer_ makes the jump to the press point count as no
    // movement.
    if (pressed_ && !wasPressed_) pressPos_ = pointer_, lastPointer_ = pointer_;
    wheel_ = nextWheel_;
    // Wheel input adds up between passes; zeroing it here applies each amount in one pass only.
    nextWheel_ = 0;
}

RectInt GuiPass::ToScreen(const Rect& r) const {
    Vector2 off = scrolls_.empty() ? Vector2{} : scrolls_.back().offset;
    float x0 = (r.x * scale.x) + off.x, y0 = (r.y * scale.y) + off.y;
    float x1 = x0 + r.width * scale.x, y1 = y0 + r.height * scale.y;
    // Edges are rounded, not sizes, so neighbours stay flush. At scale 1.5, x 1 to 2 becomes
    // pixels 2 to 3, and the next rectangle starts at 3.
    auto i = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    return {i(x0), i(y0), i(x1) - i(x0), i(y1) - i(y0)};
}

// The innermost clip is enough, because BeginScrollView has already intersected it with the outer
// ones.
RectInt GuiPass::currentClip() const {
    return scrolls_.empty() ? RectInt{0, 0, Screen::width(), Screen::height()}
                            : scrolls_.back().clip;
}

// Stamps the depth in force now, so a later SetDepth doesn't move draws already queued.
void GuiPass::Push(Draw d) {
    d.depth = depth;
    d.clip = currentClip().Intersect(d.dst);
    if (d.clip.empty()) return;
    draws_.push_back(std::move(d));
}

void GuiPass::DrawTexture(const Rect& r, const TexturePtr& t, ScaleMode mode) {
    if (!t) return;
    // The draw shares ownership of the texture, which keeps it alive until Flush.
    Draw d{Draw::Kind::Texture, 0, ToScreen(r), {}, t, {0, 0, t->width(), t->height()}, color, {}};
    if (d.dst.empty()) return;
    float ta = float(t->width()) / t->height(), ra = float(d.dst.width) / d.dst.height;
    // A 200x100 texture in a 100x100 area has ta 2 and ra 1: fitting shrinks the area to 100x50,
    // moved down 25, while cropping takes the middle 100x100 of the texture, from x 50.
    if (mode == ScaleMode::ScaleToFit) {
        RectInt f = d.dst;
        if (ta > ra)
            f.height = static_cast<int>(std::lround(d.dst.width / ta));
        else
            f.width = static_cast<int>(std::lround(d.dst.height * ta));
        f.x += (d.dst.width - f.width) / 2;
        f.y += (d.dst.height - f.height) / 2;
        d.dst = f;
    } else if (mode == ScaleMode::ScaleAndCrop) {
        RectInt s = d.src;
        if (ta > ra)
            s.width = static_cast<int>(std::lround(t->height() * ra));
        else
            s.height = static_cast<int>(std::lround(t->width() / ra));
        s.x = (t->width() - s.width) / 2;
        s.y = (t->height() - s.height) / 2;
        d.src = s;
    }
    Push(std::move(d));
}

void GuiPass::Label(const Rect& r, const std::string& text) {
    Push({Draw::Kind::Text, 0, ToScreen(r), {}, nullptr, {}, Mul(kText, color), text, false});
}

bool GuiPass::Button(const Rect& r, const std::string& text) {
    RectInt s = ToScreen(r);
    // Hits are tested against the visible part, so a button scrolled out of view can't be clicked.
    RectInt hit = currentClip().Intersect(s);
    auto inside = [&](Vector2 p) {
        return p.x >= hit.x && p.y >= hit.y && p.x < hit.x + hit.width && p.y < hit.y + hit.height;
    };
    bool hot = pressed_ && inside(pointer_) && inside(pressPos_);
    Push({Draw::Kind::Fill, 0, s, {}, nullptr, {}, Mul(kButtonEdge, color), {}});
    // Painted over the edge colour and inset by one pixel, which leaves a one-pixel border; the
    // order of these pushes matters.
    Push({Draw::Kind::Fill,
          0,
          {s.x + 1, s.y + 1, s.width - 2, s.height - 2},
          {},
          nullptr,
          {},
          Mul(hot ? kButtonHot : kButtonFace, color),
          {}});
    Push({Draw::Kind::Text, 0, s, {}, nullptr, {}, Mul(kText, color), text, true});
    // True only in the pass where the press ends, so holding the pointer down doesn't repeat the
    // click.
    return !pressed_ && wasPressed_ && inside(pointer_) && inside(pressPos_);
}

Vector2 GuiPass::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view) {
    // Must run before the push below, since the view's own rectangle lies in the enclosing view's
    // coordinates.
    RectInt area = ToScreen(position);
    RectInt clip = currentClip().Intersect(area);
    auto inside = [&](Vector2 p) {
        return p.x >= clip.x && p.y >= clip.y && p.x < clip.x + clip.width &&
               p.y < clip.y + clip.height;
    };
    // Drag to scroll (touch style) and the wheel, kept inside the content.
    if (pressed_ && wasPressed_ && inside(pressPos_)) {
        // Content follows the pointer, so moving up 30 pixels at scale 1.5 adds 20 to scroll.y.
        // Only the press point must be inside, so a drag may leave the view.
        scroll.x -= (pointer_.x - lastPointer_.x) / std::max(scale.x, 1e-3f);
        scroll.y -= (pointer_.y - lastPointer_.y) / std::max(scale.y, 1e-3f);
    }
    if (wheel_ != 0 && inside(pointer_)) scroll.y += wheel_ * 20.0f;
    // Content smaller than the view gives a limit of 0 and can't scroll; 300 wide in a 200 wide
    // view scrolls up to 100.
    float maxX = std::max(0.0f, view.width - position.width);
    float maxY = std::max(0.0f, view.height - position.height);
    scroll.x = Mathf::Clamp(scroll.x, 0.0f, maxX);
    scroll.y = Mathf::Clamp(scroll.y, 0.0f, maxY);
    Vector2 base = scrolls_.empty() ? Vector2{} : scrolls_.back().offset;
    Vector2 off{base.x + (position.x + view.x - scroll.x) * scale.x,
                base.y + (position.y + view.y - scroll.y) * scale.y};
    // Pushed even when the clip is empty, so the matching EndScrollView pops this entry and not
    // the outer view's.
    scrolls_.push_back({off, clip});
    return scroll;
}

void GuiPass::EndScrollView() {
    if (!scrolls_.empty()) scrolls_.pop_back();
}

void GuiPass::Flush(Framebuffer& target) {
    // Larger depths first; within a depth, in call order.
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
    for (auto& d : draws_) {
        target.SetClip(d.clip);
        switch (d.kind) {
            case Draw::Kind::Texture: {
                BlitOptions o;
                o.tint = d.color;
                target.BlitScaled(*d.texture, d.src, d.dst, o);
                break;
            }
            case Draw::Kind::Fill:
                target.FillRect(d.dst, d.color);
                break;
            case Draw::Kind::Text:
                // An empty std::function tests false, which selects the built-in font.
                if (textDrawer_)
                    textDrawer_(target, d.dst, d.text, d.color, d.centred);
                else
                    DrawPixelText(target, d.dst, d.text, d.color, d.centred);
                break;
        }
    }
    // Otherwise the last draw's clip would still limit whatever is drawn to the target next.
    target.ResetClip();
    draws_.clear();
}

int GUI::depth() {
    return pass().depth;
}
void GUI::SetDepth(int d) {
    pass().depth = d;
}
Color GUI::color() {
    return pass().color;
}
void GUI::SetColor(Color c) {
    pass().color = c;
}
Vector2 GUI::scale() {
    return pass().scale;
}
void GUI::SetScale(Vector2 s) {
    pass().scale = s;
}
void GUI::DrawTexture(const Rect& r, const TexturePtr& t, ScaleMode m) {
    pass().DrawTexture(r, t, m);
}
void GUI::Label(const Rect& r, const std::string& text) {
    pass().Label(r, text);
}
bool GUI::Button(const Rect& r, const std::string& text) {
    return pass().Button(r, text);
}
Vector2 GUI::BeginScrollView(const Rect& p, Vector2 s, const Rect& v) {
    return pass().BeginScrollView(p, s, v);
}
void GUI::EndScrollView() {
    pass().EndScrollView();
}
void GUI::SetPointer(Vector2 p, bool pressed) {
    pass().SetPointer(p, pressed);
}
void GUI::AddScrollWheel(float lines) {
    pass().AddScrollWheel(lines);
}
void GUI::SetTextDrawer(TextDrawer d) {
    pass().SetTextDrawer(std::move(d));
}

int Screen::width() {
    return RenderSystem::kWidth;
}
int Screen::height() {
    return RenderSystem::kHeight;
}

}  // namespace engine
