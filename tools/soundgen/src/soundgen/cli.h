#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace soundgen {

// The soundgen command, arguments without the program name:
//   RECIPE.json OUT.wav          renders one recipe
//   RECIPE.json OUT.ogg          renders it and encodes it as Ogg Vorbis, failing
//                                when the encoded sound differs audibly (measures.h)
//   --all RECIPE_DIR OUT_DIR     renders every RECIPE_DIR/*.json to OUT_DIR/<name>.wav
//   --report RECIPE_DIR          prints each recipe's sizes and measures, WAV
//                                against Ogg Vorbis, on `output`
// Returns the exit code: 0 done, 1 a recipe or file fault (a message on `errors`
// naming the file and field or measure), 2 a usage fault.
int runSoundgen(const std::vector<std::string>& arguments, std::ostream& output,
                std::ostream& errors);
// The same, printing a report on `errors`.
int runSoundgen(const std::vector<std::string>& arguments, std::ostream& errors);

}  // namespace soundgen
