#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// Text drawn at the object's position. A text with a view height is a
// scrollable block: only `viewHeight` world units show, from `scroll` down.
class Text : public Component {
public:
    std::string text;
    float size = 0.4f;  // line height in world units
    Color color{0.2f, 0.12f, 0.06f, 1};
    float wrapWidth = 0;  // world units; 0 = no wrapping
    TextAlign align = TextAlign::Center;
    int order = 200;
    float viewHeight = 0;  // 0 = not scrollable
    float scroll = 0;      // world units scrolled down
    bool bold = false;
};

}  // namespace eng
