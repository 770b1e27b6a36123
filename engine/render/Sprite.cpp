/*
 * Fills in a sprite for a whole texture, reading its size before the pointer is moved and
 * replacing a non-positive scale, which Sprite::size() would divide by.
 */
#include "engine/render/Sprite.h"

namespace engine {

SpritePtr MakeSprite(TexturePtr texture, std::string name, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture) s->rect = {0, 0, texture->width(), texture->height()};
    s->texture = std::move(texture);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
    return s;
}

}  // namespace engine
