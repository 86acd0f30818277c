#pragma once

#include <functional>
#include <string>

namespace eng::sdl {

// Where the front end's parts send an error line (the attached world's log,
// or standard error before a world is attached).
using Report = std::function<void(const std::string&)>;

}  // namespace eng::sdl
