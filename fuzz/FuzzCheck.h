#pragma once

// What every fuzz target asks of a refusal: one clear line that names where
// it comes from and that is safe to print. A refusal that is not is a fault,
// reported to libFuzzer as a crash.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Strings.h"

namespace fuzzcheck {

[[noreturn]] inline void fault(const std::string& what, const std::string& message) {
    std::fprintf(stderr, "fuzz target: %s: %s\n", what.c_str(), eng::printable(message).c_str());
    std::abort();
}

// One printable line, starting with `start`.
inline void clearRefusal(const std::string& message, std::string_view start) {
    if (message.empty()) fault("an empty refusal", message);
    if (eng::printable(message) != message) fault("a refusal with control characters or broken UTF-8", message);
    if (!message.starts_with(start))
        fault("a refusal that does not start with \"" + std::string(start) + "\"", message);
}

}  // namespace fuzzcheck
