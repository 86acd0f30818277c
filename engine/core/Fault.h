#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// Raised when a callback meets a missing object, component or method. The
// runtime catches it at the callback boundary, logs one line and goes on.
class Fault : public std::runtime_error {
public:
    explicit Fault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
