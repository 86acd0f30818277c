#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// Names the game may write in any case: tween keys, curve and loop names.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The whole of `s` as a finite number of type T; nothing when it is not one.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Text from outside (a file, an option, an object's name) made safe to echo
// in a one-line message on a terminal: control characters, bytes that are not
// UTF-8 and the C1 controls become escapes (\n, \t, \r, \x1b, \xc2\x9b), so
// the message stays one line and no escape sequence reaches the terminal.
std::string printable(std::string_view s);

}  // namespace eng
