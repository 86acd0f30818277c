#pragma once

namespace game::level3 {

// The two trucks of level 3, by the number of the tap that calls them: where
// each stops at the trolley and where it leaves the screen (world units).
// They wait and end at their exit, beyond the right edge of the widest view
// (21:9 shows x up to 7.47; a truck is 2.6 long).
struct Truck {
    const char* truck;
    const char* tyre;  // the wheel that the script rolls
    const char* load;  // shown once the trolley has filled the bed
    float stopX, stopY;
    float exitX, exitY;
};

inline constexpr Truck trucks[] = {
    {"truck1", "tyre1", "md1", -1.34f, 0.16f, 9.0f, 0.16f},
    {"truck2", "tyre", "md2", -1.34f, -0.74f, 9.0f, -0.74f},
};

// Each drive, in or out, takes as long as it did when the trucks waited at
// x 7.5, just past a 16:9 view, and drove at 3 units a second: the level's
// timing stays, the longer way is driven a little faster.
inline constexpr float kDriveSeconds = (7.5f - -1.34f) / 3;

// The truck called by tap `n` (1 or 2); none for any other count.
inline const Truck* truckFor(int n) { return n == 1 || n == 2 ? &trucks[n - 1] : nullptr; }

}  // namespace game::level3
