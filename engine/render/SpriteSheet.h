#pragma once
// A sheet of named sprites on one texture, parsed from a text pixel map (assets/art/README).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteSheet {
  public:
    const std::string& name() const { return name_; }
    const std::shared_ptr<Framebuffer>& texture() const { return texture_; }
    // In file order.
    const std::vector<SpritePtr>& sprites() const { return sprites_; }
    // The first sprite with exactly this name, or null.
    SpritePtr Find(std::string_view spriteName) const;

    // The most pixels one sheet's texture may hold; sprites past it are refused as errors.
    static constexpr int64_t kMaxSheetPixels = 4096 * 4096;

    // Parses a pixel map. `paletteOverride` replaces palette entries by character (skins).
    // Problems are appended to `errors` ("line N: ..."); a sheet with errors keeps what parsed.
    static std::shared_ptr<SpriteSheet> Parse(
        std::string_view text, std::string name, std::vector<std::string>* errors = nullptr,
        const std::map<char, Pixel>* paletteOverride = nullptr);

  private:
    std::string name_;
    std::shared_ptr<Framebuffer> texture_;
    std::vector<SpritePtr> sprites_;
};

using SpriteSheetPtr = std::shared_ptr<const SpriteSheet>;

}  // namespace engine
