#pragma once

namespace game::level3 {

// The two trucks of level 3, by the number of the tap that calls them: where
// each stops at the trolley and where it leaves the screen (world units).
struct Truck {
    const char* truck;
    const char* tyre;  // the wheel that the script rolls
    const char* load;  // shown once the trolley has filled the bed
    float stopX, stopY;
    float exitX, exitY;
};

inline constexpr Truck trucks[] = {
    {"truck1", "tyre1", "md1", -1.34f, 0.16f, 7.5f, 0.16f},
    {"truck2", "tyre", "md2", -1.34f, -0.74f, 7.5f, -0.74f},
};

// The truck called by tap `n` (1 or 2); none for any other count.
inline const Truck* truckFor(int n) { return n == 1 || n == 2 ? &trucks[n - 1] : nullptr; }

}  // namespace game::level3
