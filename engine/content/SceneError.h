#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A scene file that cannot be loaded. The text names the file, the line, and
// the object and field involved: `content/scenes/02-level2.json:41: object
// "btn1", behaviour SprelButton: field "targetScale": expected number, got string`.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
