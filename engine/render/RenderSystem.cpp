/*
 * Turns the registered renderers and cameras into a finished frame. Render() lets each renderer
 * prepare, sorts them into one draw list and has every camera walk that list; PostRender() then
 * paints the GUI on top, adds image effects and hands the picture to the presenter; EndOfFrame()
 * saves requested screenshots from the same pixels. One counter numbers renderers and cameras as
 * they register, and it settles ties in both sort orders.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem()
    : framebuffer_(kWidth, kHeight, PackRGBA(0, 0, 0)), gui_(std::make_unique<GuiPass>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
    return Runtime::Current().Service<RenderSystem>();
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    // SortingLayerIndex falls back on this name, so it must exist. Put in front it is the rearmost
    // layer: {"A", "B"} becomes Default 0, A 1, B 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    layers_ = std::move(names);
    warnedLayers_.clear();
}

int RenderSystem::SortingLayerIndex(const std::string& name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.push_back(name);
        Log::Warning("RenderSystem: unknown sorting layer '" + name + "', drawn on Default");
    }
    // Recurses at most once, because layers_ always holds "Default".
    return SortingLayerIndex("Default");
}

void RenderSystem::Add(Renderer* r) {
    if (renderers_.Contains(r)) return;
    // Numbered anew on each registration, so a renderer that is disabled and enabled again moves
    // in front of others with equal layer and order.
    r->sequence_ = ++sequence_;
    renderers_.Add(r);
}
void RenderSystem::Remove(Renderer* r) {
    renderers_.Remove(r);
    // A renderer may leave while RenderCamera walks the draw list; its slot must go too, or the
    // loop would reach a stale pointer.
    drawList_.Remove(r);
}
void RenderSystem::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) return;
    c->sequence_ = ++sequence_;
    cameras_.push_back(c);
}
void RenderSystem::Remove(Camera* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

std::vector<Camera*> RenderSystem::CamerasInOrder() const {
    std::vector<Camera*> out = cameras_;
    // Texture cameras first, so the screen shows what they drew this frame.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

void RenderSystem::RenderCamera(Camera& cam) {
    Framebuffer& target = cam.targetTexture ? cam.targetTexture->framebuffer() : framebuffer_;
    Rect pr = cam.pixelRect();
    // The camera rect has y up from the bottom, rows run down from the top. On a 360-high target,
    // a rect with y 0 and height 180 starts at row 180, the lower half.
    RectInt view{static_cast<int>(pr.x), target.height() - static_cast<int>(pr.y + pr.height),
                 static_cast<int>(pr.width), static_cast<int>(pr.height)};
    if (view.empty()) return;
    target.SetClip(view);
    if (cam.clearFlags == CameraClearFlags::SolidColor)
        target.FillRect(view,
                        {cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1},
                        BlendMode::Opaque);
    DrawContext ctx(target, cam);
    // This is the list the last Render() built, so a direct call does not see renderers enabled
    // since.
    for (size_t i = 0; i < drawList_.span(); ++i) {
        Renderer* r = drawList_[i];
        if (!r || !cam.IsVisible(*r)) continue;
        r->visible_ = true;
        Runtime::Guard("Renderer::Draw", [&] { r->Draw(ctx); });
    }
    target.ResetClip();
}

void RenderSystem::Render() {
    gui_->BeginFrame();
    renderers_.Compact();
    if (!drawing_) return;
    framebuffer_.Clear(PixelFromColor({clearColor.r, clearColor.g, clearColor.b, 1}));
    // PrepareFrame may enable or disable renderers: new ones wait, those that leave are skipped.
    const size_t n = renderers_.span();
    // The bound is taken before the loop, so renderers added by PrepareFrame are not prepared
    // until the next frame.
    for (size_t i = 0; i < n; ++i) {
        Renderer* r = renderers_[i];
        if (!r) continue;
        r->visible_ = false;
        Runtime::Guard("Renderer::PrepareFrame", [&] { r->PrepareFrame(); });
    }
    // Closes the gaps left by PrepareFrame; the next loop dereferences every slot without a null
    // check.
    renderers_.Compact();
    keyed_.clear();
    for (size_t i = 0; i < renderers_.span(); ++i) {
        Renderer* r = renderers_[i];
        keyed_.push_back({SortingLayerIndex(r->sortingLayerName), r->sortingOrder, r->sequence_, r});
    }
    std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    drawList_.Clear();
    drawList_.Reserve(keyed_.size());
    for (const Keyed& k : keyed_) drawList_.Add(k.r);
    for (Camera* c : CamerasInOrder()) RenderCamera(*c);
}

void RenderSystem::PostRender() {
    // Reset before the early return, so lastPostProcess() reports no effects for a frame that
    // applied none.
    lastSettings_ = {};
    if (!drawing_) return;
    gui_->Flush(framebuffer_);
    // The effects of the front-most screen camera that has them.
    if (postProcessing_) {
        auto cams = CamerasInOrder();
        // Walked backwards, the highest depth comes first; a camera without active effects passes
        // the choice to the one behind it.
        for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
            if ((*it)->targetTexture) continue;
            auto* fx = (*it)->GetComponent<CameraEffects>();
            if (fx && fx->isActiveAndEnabled()) {
                lastSettings_ = fx->settings;
                break;
            }
        }
        if (lastSettings_.any())
            ApplyPostProcessing(framebuffer_, lastSettings_, Time::frameCount());
    }
    if (presenter_) Runtime::Guard("present", [&] { presenter_(framebuffer_); });
}

void RenderSystem::EndOfFrame() {
    std::vector<std::string> paths;
    // Empties the queue before saving, so a failed save is not tried again.
    paths.swap(screenshotPaths_);
    for (auto& p : paths)
        if (framebuffer_.SavePNG(p)) Log::Info("Screenshot written to " + p);
}

}  // namespace engine
