#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace soundgen {

// The soundgen command, arguments without the program name:
//   RECIPE.json OUT.wav          renders one recipe
//   --all RECIPE_DIR OUT_DIR     renders every RECIPE_DIR/*.json to OUT_DIR/<name>.wav
// Returns the exit code: 0 done, 1 a recipe or file fault (one line on `errors`
// naming the file and field), 2 a usage fault.
int runSoundgen(const std::vector<std::string>& arguments, std::ostream& errors);

}  // namespace soundgen
