// The command line: the input is the arguments, separated by NUL bytes. A
// refused command line is one clear line naming the option; an accepted one
// holds values within the bounds the run relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"housebuild"};
    size_t start = 0;
    for (size_t i = 0; i <= input.size() && args.size() < 64; ++i)
        if (i == input.size() || input[i] == '\0') {
            args.push_back(input.substr(start, i - start));
            start = i + 1;
        }
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::string error;
    auto o = app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!o) {
        fuzzcheck::clearRefusal(error, error.starts_with("unknown option") ? "unknown option" : "--");
        return 0;
    }
    if (!(o->dt >= 1e-6 && o->dt <= 1)) fuzzcheck::fault("a frame time out of bounds", std::to_string(o->dt));
    if (o->seconds && !(*o->seconds > 0 && *o->seconds <= 1e7))
        fuzzcheck::fault("a run length out of bounds", std::to_string(*o->seconds));
    if (o->frames && *o->frames <= 0) fuzzcheck::fault("a frame count of 0 or less", std::to_string(*o->frames));
    if (o->headless && !o->help && !o->version && !o->seconds && !o->frames)
        fuzzcheck::fault("a headless run without an end", "");
    return 0;
}
