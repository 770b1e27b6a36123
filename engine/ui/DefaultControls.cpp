/*
 * Builds ready-made UI objects in code: each function creates a GameObject, gives it a
 * RectTransform, adds its components and returns the main one. Position and size go through Place,
 * while the touch blocker and the button's label stretch over their parent instead. CreateButton
 * builds on CreateImage, so a button is an image with a Button added and a text child.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
RectTransform& Place(GameObject& g, Vector2 position, Vector2 size) {
    RectTransform& rt = RectTransform::Of(g);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
}
}  // namespace

// Created without a parent, since a canvas belongs at the root. The scaler keeps its default mode
// and reference resolution; only `match` is set, from 0 for width to 1 for height.
Canvas* DefaultControls::CreateCanvas(const std::string& name, int sortingOrder, float match) {
    GameObject* g = GameObject::Create(name);
    RectTransform::Of(*g);
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    auto* canvas = g->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Image* DefaultControls::CreateImage(Transform& parent, const std::string& name, Color color,
                                    Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, &parent);
    Place(*g, position, size);
    auto* image = g->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* DefaultControls::CreateTouchBlocker(Transform& parent, const std::string& name) {
    GameObject* g = GameObject::Create(name, &parent);
    RectTransform::Of(*g).Stretch();
    auto* image = g->AddComponent<Image>();
    // Fully transparent, so it is there for ray casts and not for show; raycastTarget keeps its
    // default.
    image->color = Color::clear();
    return image;
}

Text* DefaultControls::CreateText(Transform& parent, const std::string& name,
                                  const std::string& text, int fontSize, Color color,
                                  Vector2 position, Vector2 size, TextAnchor alignment) {
    GameObject* g = GameObject::Create(name, &parent);
    Place(*g, position, size);
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* DefaultControls::CreateButton(Transform& parent, const std::string& name,
                                      const std::string& label, Vector2 position, Vector2 size,
                                      Color face, Color labelColor, int fontSize) {
    Image* image = CreateImage(parent, name, face, position, size);
    auto* button = image->gameObject().AddComponent<Button>();
    // Button tints this face by state. The label is a separate graphic and keeps labelColor when
    // the button is pressed or disabled.
    button->targetGraphic = image;
    GameObject* textObject = GameObject::Create("Text", &image->transform());
    // Stretching ties the label's rectangle to the face, so the centred text follows if the button
    // is resized later.
    RectTransform::Of(*textObject).Stretch();
    auto* t = textObject->AddComponent<Text>();
    t->text = label;
    t->fontSize = fontSize;
    t->color = labelColor;
    t->alignment = TextAnchor::MiddleCenter;
    // The face takes the touches; the label should not stand in its way.
    t->raycastTarget = false;
    return button;
}

}  // namespace engine
