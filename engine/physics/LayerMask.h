#pragma once
// Physics layers 0-31 and bit masks over them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

// A layer outside 0-31 is treated as layer 0 by everything that filters on layers.
constexpr int ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}    // NOLINT: masks read as plain ints
    constexpr operator uint32_t() const { return value; }  // NOLINT

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u) != 0;
    }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        uint32_t bits = 0;
        for (int l : layers)
            if (l >= 0 && l < kLayerCount) bits |= 1u << l;
        return LayerMask(bits);
    }
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }

    // Layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
    // the game names its own with SetLayerName.
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static void SetLayerName(int layer, std::string name);
    // Unknown names are skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// Everything but "Ignore Raycast", the default of every query.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

}  // namespace engine
