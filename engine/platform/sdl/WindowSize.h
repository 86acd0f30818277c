#pragma once

namespace eng::sdl {

// The window's size in the units SDL sizes windows in (points: on a
// high-density display the drawable has more pixels).
struct WindowSize {
    int width = 0, height = 0;
};

// Smaller than this a child's targets get too small to hit; a window may be
// made any shape above it (4:3 at 640 x 480, 21:9 at 840 x 360).
inline constexpr WindowSize kSmallestWindow{640, 360};

// The window a game opens with on a display whose usable area (without
// task bars) is `usable`: 16:9, as large as three quarters of the area's
// width and of its height allow, never below kSmallestWindow nor beyond the
// area itself.
WindowSize sensibleWindowSize(WindowSize usable);

}  // namespace eng::sdl
