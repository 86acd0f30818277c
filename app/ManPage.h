#pragma once

#include <string>
#include <vector>

namespace app {

// The manual page housebuild(6) in roff, made from the option table that
// --help prints, so that the two list the same options with the same values.
struct ManPageFacts {
    std::string version;  // in the title line
    std::string date;     // of the release, "2026-12-24"
    std::string readme;   // where the README is installed in the prefix, for the full reference
    std::string content;  // where the content is installed in the prefix ("share/games/housebuild")
    std::string appId;    // the desktop entry's id, which the window's class repeats
};
std::string manPage(const ManPageFacts& facts);

// Options that the manual explains but the option table lacks (a renamed or
// removed option whose paragraph stayed behind).
std::vector<std::string> manualParagraphsWithoutOption();

}  // namespace app
