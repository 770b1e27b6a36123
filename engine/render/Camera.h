#pragma once
// An orthographic camera looking down +z from its object's position (rotation is not used).
// Screen points are pixels of the camera's target with (0, 0) at the bottom-left, as the game
// code expects; viewport points run 0..1 over the camera's rectangle; z is the distance in front.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

enum class CameraClearFlags : uint8_t {
    SolidColor,  // fill the viewport with backgroundColor first
    Nothing,     // draw over what is there (overlay cameras)
};

class Camera : public Component {
  public:
    float orthographicSize = 7.5f;  // half the view's height in world units
    float depth = 0;                // cameras draw in ascending depth
    Color backgroundColor = Color::FromHex(0x0b0a1f);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};           // normalized viewport on the target (bottom-left origin)
    RenderTexturePtr targetTexture;  // null: the screen framebuffer
    int cullingMask = -1;            // object layers drawn

    // Width / height; the viewport's own shape unless set explicitly.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }

    // The target's size in pixels and the viewport in them (bottom-left origin).
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // World rectangle the camera shows.
    Rect worldView() const;
    // Geometric test: the renderer's bounds overlap the view and its layer is in the mask.
    bool IsVisible(const Rect& worldBounds) const;
    bool IsVisible(const Renderer& renderer) const;

    // Draws this camera now into its target (a capture outside the frame's own pass).
    void Render();

    // The first enabled camera tagged "MainCamera", else the first enabled camera; may be null.
    static Camera* main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    float aspect_ = 0;
    uint64_t sequence_ = 0;
};

}  // namespace engine
