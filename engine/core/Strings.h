#pragma once

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

// A standard library without floating-point std::from_chars (the web
// build's) reads the same syntax with strtof/strtod: no leading '+' or
// space, no hexadecimal, the whole text.
template <class T>
std::optional<T> parseFloatWithStrto(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool sign = (c == '-' && i == 0) || ((c == '-' || c == '+') && i > 0 && (s[i - 1] == 'e' || s[i - 1] == 'E'));
        if (!sign && !std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E')
            return std::nullopt;
    }
    std::string text(s);
    char* end = nullptr;
    errno = 0;
    T v = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : static_cast<T>(std::strtod(text.c_str(), &end));
    if (s.empty() || errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The whole of `s` as a finite number of type T; nothing when it is not one.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        return parseFloatWithStrto<T>(s);
    } else
#endif
    {
        T v{};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return std::nullopt;
        return v;
    }
}

// The shortest text that parseNumber reads back as exactly `v`: 0.1f is
// "0.1", not 0.10000000149011612; 1e-7f is "1e-07"; both zeros are "0". The
// one way the engine writes a number for a person or a file to read back (the
// trace, recorded input scripts, messages).
std::string shortestText(float v);
std::string shortestText(double v);

// Text from outside (a file, an option, an object's name) made safe to echo
// in a one-line message on a terminal: control characters, bytes that are not
// UTF-8 and the C1 controls become escapes (\n, \t, \r, \x1b, \xc2\x9b), so
// the message stays one line and no escape sequence reaches the terminal.
std::string printable(std::string_view s);

// How much of a value from outside a message quotes: a longer one is cut
// there and its length given, so that a refusal stays a line a person reads.
inline constexpr size_t kQuotedChars = 200;

// A value from outside (a name, a word, a field's text) as a message quotes
// it: in double quotes, printable, at most kQuotedChars characters of it; a
// longer one is cut and its length follows the quotes:
//   "btn1"        "AAAA…" (100000 bytes)
std::string quote(std::string_view value);
// The same without the quotes, for text that brings its own (a JSON
// value's dump, a token a parser quoted):
//   ["x","x","x"… (120001 bytes)
std::string excerpt(std::string_view value);

}  // namespace eng
