#pragma once

#include "engine/core/Math.h"

namespace eng {

// How a screen of any shape shows the world. Every scene is laid out on a
// 16:9 stage, 2 x orthoSize high and centred on the camera, and the stage is
// always wholly in view: the view grows past it on the axis the screen has
// more of (wider on a wide screen, taller on a narrow one), up to 21:9 and
// down to 4:3. A screen beyond those shows the view of the nearest of them,
// as large as it fits and centred; the rest of the screen is a letterbox in
// the camera's background colour, where nothing of the world is drawn.
//
// Everything that turns a screen point into a world point or back goes
// through this one rule: the camera's mapping (and with it the pointer, the
// input scripts' aim points, the recorder), the renderers of the window, the
// headless surface and the page, and the advertisement cards.
inline constexpr float kStageAspect = 16.0f / 9.0f;
inline constexpr float kWidestAspect = 21.0f / 9.0f;
inline constexpr float kTallestAspect = 4.0f / 3.0f;

struct ViewFit {
    Rect picture;  // the pixels of the screen the view fills (origin bottom-left); the rest is letterbox
    Vec2 size;     // world units the view spans, centred on the camera
    // Screen pixels per world unit (the same along both axes); 0 on a screen without pixels.
    float pixelsPerUnit = 0;
};

// The fit of a stage of that half height on a screen of `screen` pixels. A
// screen without pixels (a side 0 or less), or a stage without height, has
// an empty picture and no pixels per unit.
ViewFit fitView(Vec2 screen, float stageHalfHeight);

}  // namespace eng
