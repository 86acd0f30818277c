#include "engine/core/Strings.h"

#include <cstdio>

namespace eng {

namespace {

// Without floating-point std::to_chars (the web build's library), the fewest
// significant digits that read back as v: the same number, if not always the
// same text (%g writes 1e+08 where to_chars writes 100000000).
template <class T>
std::string shortest(T v) {
    if (v == 0) return "0";
    char buf[40];
#if defined(__cpp_lib_to_chars)
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    constexpr int kMostDigits = std::is_same_v<T, float> ? 9 : 17;
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (parseFloatWithStrto<T>(buf) == v) break;
    }
    return buf;
#endif
}

}  // namespace

std::string shortestText(float v) { return shortest(v); }
std::string shortestText(double v) { return shortest(v); }

namespace {

void hexEscape(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
}

// The length of the well-formed UTF-8 sequence at s[i] that is no C1
// control, or 0 when the bytes there must be escaped.
size_t printableSequence(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (c < 0xC2 || c > 0xF4 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char next = byte(i + 1);
    if (c == 0xC2 && next < 0xA0) return 0;  // U+0080 to U+009F
    if (c == 0xE0 && next < 0xA0) return 0;  // overlong
    if (c == 0xED && next > 0x9F) return 0;  // surrogates
    if (c == 0xF0 && next < 0x90) return 0;  // overlong
    if (c == 0xF4 && next > 0x8F) return 0;  // beyond U+10FFFF
    return n;
}

// Where the first `chars` characters of s end (UTF-8: a character is a
// byte that does not continue a sequence, and the bytes that continue it).
size_t endOfCharacters(std::string_view s, size_t chars) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == chars) return i;
    return s.size();
}

std::string lengthNote(std::string_view value) { return " (" + std::to_string(value.size()) + " bytes)"; }

}  // namespace

std::string quote(std::string_view value) {
    size_t end = endOfCharacters(value, kQuotedChars);
    std::string r;
    r += '"';
    r += printable(value.substr(0, end));
    if (end == value.size()) return r += '"';
    return r += "…\"" + lengthNote(value);
}

std::string excerpt(std::string_view value) {
    size_t end = endOfCharacters(value, kQuotedChars);
    std::string r = printable(value.substr(0, end));
    if (end < value.size()) r += "…" + lengthNote(value);
    return r;
}

std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += s[i++];
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (size_t n = c >= 0x80 ? printableSequence(s, i) : 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            hexEscape(out, c);
            ++i;
        }
    }
    return out;
}

}  // namespace eng
