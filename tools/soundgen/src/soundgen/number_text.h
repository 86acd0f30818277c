#pragma once

#include <sstream>
#include <string>

namespace soundgen {

// A number as messages show it: 0.25, 4, 120.
inline std::string formatNumber(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace soundgen
