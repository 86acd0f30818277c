#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The known names that a misspelt `word` most likely meant, closest first
// (at most three), for hints such as: unknown key "sprit" (did you mean "sprite"?).
std::vector<std::string> closeNames(std::string_view word, const std::vector<std::string>& known);

// " (did you mean "a" or "b"?)", or "" when nothing is close.
std::string didYouMean(std::string_view word, const std::vector<std::string>& known);

// "a, b, c" for listing what is allowed.
std::string joinNames(const std::vector<std::string>& names);

}  // namespace eng
