/*
 * Defines the loading screen: a controller that does the loading, a progress value and a canvas
 * that draws it. The controller is given the progress component, and a small view copies that
 * component's value to the bar image every frame, so the loading code never touches the UI. The
 * objects are made when the scene's builder runs, not when the definition is created.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/LoadingSceneManager.h"
#include "game/ui/LocalizedText.h"

namespace velkor {
namespace {

// Shows the loading controller's progress as the width of a filled bar.
class LoadingBarView : public engine::Component {
  public:
    engine::Ref<LoadingProgressBar> bar;
    engine::Ref<engine::Image> fill;
    // Runs after the Update calls, so it shows a value set in the same frame. If either reference
    // is empty, the bar simply keeps its last width.
    void LateUpdate() override {
        if (bar && fill) fill->fillAmount = bar->value;
    }
};

constexpr engine::Color kNight = engine::Color::FromHex(0x0b0a1f);
constexpr engine::Color kInk = engine::Color::FromHex(0x1a1640);
constexpr engine::Color kCyan = engine::Color::FromHex(0x2de2e6);
constexpr engine::Color kCream = engine::Color::FromHex(0xfff4d6);

}  // namespace

engine::SceneDefinition LoadingScene(float minTimeToLoad) {
    return {
        kLoadingSceneName, [minTimeToLoad] {
            // The minimum time is captured by value because this builder runs after LoadingScene
            // has returned.
            auto* manager = engine::GameObject::Create("LoadingSceneManager")
                                ->AddComponent<LoadingSceneManager>();
            manager->minTimeToLoad = minTimeToLoad;
            auto* bar =
                engine::GameObject::Create("LoadingBar")->AddComponent<LoadingProgressBar>();
            manager->progressBar = bar;

            using engine::DefaultControls;
            engine::Canvas* canvas = DefaultControls::CreateCanvas("LoadingCanvas");
            engine::Transform& root = canvas->transform();
            DefaultControls::CreateImage(root, "Backdrop", kNight, {0, 0}, {640, 360});
            DefaultControls::CreateText(root, "Title", "", 24, kCream, {0, 24}, {300, 32})
                ->gameObject()
                .AddComponent<LocalizedText>()
                ->key = "loading";
            DefaultControls::CreateImage(root, "BarFrame", kInk, {0, -16}, {244, 14});
            // Created after the frame so that it is drawn over it. At 240 x 10 inside 244 x 14, it
            // leaves a border of 2 units on each side.
            engine::Image* fill =
                DefaultControls::CreateImage(root, "BarFill", kCyan, {0, -16}, {240, 10});
            // fillAmount takes effect only for a Filled image; starting at 0 keeps the bar from
            // flashing full before the view's first update.
            fill->type = engine::Image::Type::Filled;
            fill->fillAmount = 0;
            auto* view = bar->gameObject().AddComponent<LoadingBarView>();
            view->bar = bar;
            view->fill = fill;
        }};
}

}  // namespace velkor
