/*
 * Translates between curve names and Ease values through one table indexed by the enum's number.
 * The names must stand in the enum's order: a new curve goes into both at the same place, and
 * kEaseCount grows with them.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Strings.h"

#include <array>

namespace eng {
namespace {

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",   "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",   "easeOutQuint",  "easeInOutQuint",
    "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",    "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "linear",        "spring",        "easeInBounce",
    "easeOutBounce", "easeInOutBounce", "easeInBack",      "easeOutBack",   "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};
// clang-format on

}  // namespace

// "EASEOUTQUAD" matches entry 1 and gives Ease::OutQuad; a name not in the table gives nullopt.
std::optional<Ease> easeByName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (equalsIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

// The range check keeps a number cast to Ease, such as 40, from reading past the table.
std::string_view easeName(Ease e) {
    int i = static_cast<int>(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("unknown");
}

}  // namespace eng
