/*
 * Picks the size of the opening window in whole units.
 */
#include "engine/platform/sdl/WindowSize.h"

#include <algorithm>

namespace eng::sdl {

WindowSize sensibleWindowSize(WindowSize usable) {
    constexpr int kShareOutOf4 = 3;
    // An area of 1920 x 1040 gives min(1440, 780 * 16 / 9 = 1386), so a window of 1386 x 779.
    int width = std::min(usable.width * kShareOutOf4 / 4, usable.height * kShareOutOf4 / 4 * 16 / 9);
    width = std::max(width, kSmallestWindow.width);
    int height = width * 9 / 16;
    // An empty area still gives 1 x 1.
    return {std::min(width, std::max(usable.width, 1)), std::min(height, std::max(usable.height, 1))};
}

}  // namespace eng::sdl
