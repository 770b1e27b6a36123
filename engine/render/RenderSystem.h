#pragma once
// The drawing subsystem (order 300): owns the 640x360 framebuffer.
//   Render():     cameras by depth (render-texture cameras first), renderers by sorting layer and
//                 order. Subsystems with a larger order (UI canvases, 400) draw into framebuffer()
//                 in their own Render(), after the cameras.
//   OnGUI pass:   the runtime calls every OnGUI; GUI calls are recorded.
//   PostRender(): paints the GUI records by depth, applies post-processing, presents, then the
//                 frame stays in framebuffer() for end-of-frame captures.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SlotList.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class GuiPass;

class RenderSystem : public Subsystem {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    RenderSystem();
    ~RenderSystem() override;
    // The runtime's instance (made on first use).
    static RenderSystem& Get();

    int order() const override { return 300; }
    void Render() override;
    void PostRender() override;
    void EndOfFrame() override;

    Framebuffer& framebuffer() { return framebuffer_; }
    const Framebuffer& framebuffer() const { return framebuffer_; }

    // Sorting layers back to front; unknown names draw on "Default" (warned once each).
    void SetSortingLayers(std::vector<std::string> names);
    int SortingLayerIndex(const std::string& name);

    // Off: the frame draws nothing (no cameras, GUI painting, effects or present), for headless
    // runs that need no picture. On by default.
    void SetDrawingEnabled(bool on) { drawing_ = on; }
    bool drawingEnabled() const { return drawing_; }
    // Master switch for the image effects (the player's setting); on by default.
    void SetPostProcessingEnabled(bool on) { postProcessing_ = on; }
    bool postProcessingEnabled() const { return postProcessing_; }
    // The settings applied last frame (for tests and overlays).
    const PostProcessSettings& lastPostProcess() const { return lastSettings_; }

    // Called with the finished frame in PostRender (the window's present).
    void SetPresenter(std::function<void(const Framebuffer&)> present) {
        presenter_ = std::move(present);
    }
    // Colour shown where no camera draws.
    Color clearColor = Color::black();

    // Draws one camera now into its target.
    void RenderCamera(Camera& camera);
    void RequestScreenshot(std::string path) { screenshotPaths_.push_back(std::move(path)); }

    // Registration (Renderer and Camera do this in OnEnable/OnDisable); O(1) for renderers.
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    std::vector<Camera*> CamerasInOrder() const;
    size_t rendererCount() const { return renderers_.size(); }

    GuiPass& gui() { return *gui_; }

  private:
    Framebuffer framebuffer_;
    SlotList<Renderer, &Renderer::slot_> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<std::string> layers_{"Background", "Default", "Foreground"};
    std::vector<std::string> warnedLayers_;
    uint64_t sequence_ = 0;
    bool postProcessing_ = true;
    bool drawing_ = true;
    PostProcessSettings lastSettings_;
    std::function<void(const Framebuffer&)> presenter_;
    std::vector<std::string> screenshotPaths_;
    std::unique_ptr<GuiPass> gui_;
    SlotList<Renderer, &Renderer::drawSlot_> drawList_;
    struct Keyed {
        int layer, order;
        uint64_t seq;
        Renderer* r;
    };
    std::vector<Keyed> keyed_;  // kept between frames so a frame allocates nothing
};

}  // namespace engine
