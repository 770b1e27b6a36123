#pragma once
// The look the game's screen canvases share (the run screens, the hub's menus): the palette, the
// framed panels, labels, buttons and icons, and the dim behind pop-ups.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/PopUpStack.h"

namespace velkor::screenlook {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

inline constexpr Color kNight = Color::FromHex(0x0b0a1f);
inline constexpr Color kInk = Color::FromHex(0x1a1640);
inline constexpr Color kDusk = Color::FromHex(0x2e1f5e);
inline constexpr Color kViolet = Color::FromHex(0x5b2a86);
inline constexpr Color kMagenta = Color::FromHex(0xe93d82);
inline constexpr Color kPink = Color::FromHex(0xff7eb6);
inline constexpr Color kGold = Color::FromHex(0xffd23f);
inline constexpr Color kCream = Color::FromHex(0xfff4d6);
inline constexpr Color kMint = Color::FromHex(0x5ef2c2);
inline constexpr Color kCyan = Color::FromHex(0x2de2e6);
inline constexpr Color kSteel = Color::FromHex(0x8d99ae);
inline constexpr Color kSlate = Color::FromHex(0x4a4e69);
inline constexpr Color kRed = Color::FromHex(0xd7263d);
inline constexpr Color kLava = Color::FromHex(0xff5d1f);

inline constexpr const char* kScreensSheet = "Art/UI/screens";

// Characters, not bytes, of a UTF-8 text.
inline size_t Glyphs(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xc0) != 0x80;
    return n;
}
inline constexpr const char* kPixelsSheet = "Art/Effects/pixels";

// The dim behind pop-ups: it fades in and out with its animator's "fadeOut", on real time, in
// the touch blocker's 0.34 s.
class BlockerFade : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Animator> animator;
    float shownAlpha = 0.6f;

    void OnEnable() override {
        if (image) image->color.a = 0;
    }
    void LateUpdate() override {
        engine::Image* i = image.get();
        if (!i) return;
        bool fading = animator && animator->GetBool("fadeOut");
        float step = shownAlpha * engine::Time::unscaledDeltaTime() / PopUpStack::kBlockerFadeTime;
        float a = i->color.a + (fading ? -step : step);
        i->color.a = std::clamp(a, 0.0f, shownAlpha);
    }
};

// A score-particle slot's burst: its sparks leave the counter in a ring and fade, on game time,
// from each enabling; the slot's controller hides it when its time is up.
class ScoreSparks : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> sparks;
    float speed = 70;  // canvas units a second
    float life = 0.5f;

    void OnEnable() override {
        age_ = 0;
        Place();
    }
    void Update() override {
        age_ += engine::Time::deltaTime();
        Place();
    }

  private:
    void Place() {
        const float n = static_cast<float>(sparks.size());
        for (size_t i = 0; i < sparks.size(); ++i) {
            engine::Image* s = sparks[i].get();
            if (!s) continue;
            float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / n;
            float r = speed * age_;
            s->rectTransform().SetAnchoredPosition({std::cos(a) * r, std::sin(a) * r * 0.6f});
            s->color.a = std::clamp(1 - age_ / life, 0.0f, 1.0f);
        }
    }
    float age_ = 0;
};

// The look of this canvas: ink panels framed in one accent colour, cream titles over a one-pixel
// shadow, gold numbers, buttons framed like the panels.
struct Ui {
    SpritePtr sheetSprite(const char* name) const { return sheet ? sheet->Find(name) : nullptr; }
    engine::SpriteSheetPtr sheet = engine::Resources::LoadSheet(kScreensSheet);
    engine::SpriteSheetPtr pixels = engine::Resources::LoadSheet(kPixelsSheet);

    static GameObject* Node(Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                            bool active = true) {
        GameObject* g = GameObject::Create(name, &parent);
        auto& rt = engine::RectTransform::Of(*g);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        g->SetActive(active);
        return g;
    }
    static GameObject* Full(Transform& parent, const std::string& name, bool active = true) {
        GameObject* g = GameObject::Create(name, &parent);
        engine::RectTransform::Of(*g).Stretch();
        g->SetActive(active);
        return g;
    }
    static engine::Image* Fill(Transform& parent, const std::string& name, Color c, Vector2 at,
                               Vector2 size) {
        engine::Image* i = engine::DefaultControls::CreateImage(parent, name, c, at, size);
        i->raycastTarget = false;
        return i;
    }
    // A framed panel; what goes inside is added to the returned object.
    static GameObject* Panel(Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                             Color frame, bool active = true) {
        engine::Image* border = Fill(parent, name, kNight, at, size + Vector2{4, 4});
        // The frame swallows touches, so the play field behind a panel stays still.
        border->raycastTarget = true;
        GameObject* g = &border->gameObject();
        Fill(g->transform(), "Frame", frame, {0, 0}, size + Vector2{2, 2});
        Fill(g->transform(), "Face", kInk, {0, 0}, size);
        // A lighter band across the top, the panel's one highlight.
        Fill(g->transform(), "Band", kDusk, {0, size.y / 2 - 1}, {size.x, 2});
        g->SetActive(active);
        return g;
    }
    // A label shows its key's text from the language files; with no key, code writes it.
    static engine::Text* Label(Transform& parent, const std::string& name, const std::string& key,
                               int size, Color c, Vector2 at, Vector2 box,
                               TextAnchor align = TextAnchor::MiddleCenter) {
        engine::Text* t =
            engine::DefaultControls::CreateText(parent, name, "", size, c, at, box, align);
        t->raycastTarget = false;
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        if (!key.empty()) t->gameObject().AddComponent<LocalizedText>()->key = key;
        return t;
    }
    // A text that code writes, starting with `text`.
    static engine::Text* Written(Transform& parent, const std::string& name,
                                 const std::string& text, int size, Color c, Vector2 at,
                                 Vector2 box, TextAnchor align = TextAnchor::MiddleCenter) {
        engine::Text* t = Label(parent, name, "", size, c, at, box, align);
        t->text = text;
        return t;
    }
    // A title: cream over a one-pixel shadow.
    static engine::Text* Title(Transform& parent, const std::string& name, const std::string& key,
                               int size, Vector2 at, Color shadow = kMagenta) {
        engine::Text* t = Label(parent, name, key, size, kCream, at, {400, size + 8.0f});
        t->gameObject().AddComponent<engine::Shadow>()->effectColor = shadow;
        return t;
    }
    // A hidden text that holds a label for the lines built from it: never drawn, but its object
    // stays active so the label is looked up.
    static engine::Text* Held(Transform& holder, const std::string& name, const std::string& key) {
        engine::Text* t = Label(holder, name, key, 12, kCream, {0, 0}, {10, 10});
        t->SetEnabled(false);
        return t;
    }
    static engine::Button* Button(Transform& parent, const std::string& name,
                                  const std::string& key, Vector2 at, Vector2 size, Color accent,
                                  bool active = true) {
        engine::Image* frame = engine::DefaultControls::CreateImage(parent, name, accent, at, size);
        GameObject* g = &frame->gameObject();
        auto* face = Fill(g->transform(), "Face", kInk, {0, 0}, size - Vector2{2, 2});
        Fill(g->transform(), "Band", kDusk, {0, size.y / 2 - 2}, {size.x - 2, 2});
        auto* b = g->AddComponent<engine::Button>();
        b->targetGraphic = face;
        b->colors.pressedColor = Color::FromHex(0x5b2a86);
        Label(g->transform(), "Text", key, 12, kCream, {0, 0}, size);
        g->SetActive(active);
        return b;
    }
    engine::Image* Icon(Transform& parent, const std::string& name, SpritePtr sprite, Vector2 at,
                        float scale = 1) const {
        Vector2 size{16, 16};
        if (sprite) size = {static_cast<float>(sprite->rect.width) * scale,
                            static_cast<float>(sprite->rect.height) * scale};
        engine::Image* i = Fill(parent, name, Color::white(), at, size);
        i->sprite = std::move(sprite);
        return i;
    }
    // A bar that grows from its left end: its length is its local x scale.
    static GameObject* Bar(Transform& parent, const std::string& name, Vector2 centre, Vector2 size,
                           Color back, Color fill) {
        Fill(parent, name + "Back", back, centre, size + Vector2{2, 2});
        engine::Image* bar = Fill(parent, name, fill, centre, size);
        auto& rt = bar->rectTransform();
        rt.pivot = {0, 0.5f};
        rt.SetAnchoredPosition({centre.x - size.x / 2, centre.y});
        bar->transform().SetLocalScale({0, 1, 1});
        return &bar->gameObject();
    }
};

// The dim behind pop-ups, hidden, with the animator whose "fadeOut" the pop-up stack sets; it
// reaches past the edges of wide screens.
inline engine::Image* MakeTouchBlocker(Transform& root, const std::string& name) {
    engine::Image* dim =
        engine::DefaultControls::CreateImage(root, name, kNight, {0, 0}, {0, 0});
    dim->rectTransform().Stretch(-320, -180, -320, -180);
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "touch_blocker";
    ctl->parameters.push_back({"fadeOut", engine::ParameterType::Bool, 0});
    ctl->states.push_back({"Idle", engine::AnimationClip{}, 1});
    ctl->defaultState = 0;
    auto* animator = dim->gameObject().AddComponent<engine::Animator>();
    animator->SetController(ctl);
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto* fade = dim->gameObject().AddComponent<BlockerFade>();
    fade->image = dim;
    fade->animator = animator;
    dim->gameObject().SetActive(false);
    return dim;
}

}  // namespace velkor::screenlook
