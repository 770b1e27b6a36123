#pragma once
// An invisible touch area: a text element with no text, so it draws nothing but still catches the
// pointer ray casts that would otherwise reach what lies below it.
#include "engine/ui/Text.h"

namespace velkor {

class Touchable : public engine::Text {};

}  // namespace velkor
