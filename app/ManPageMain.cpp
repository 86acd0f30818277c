// housebuild-manpage DATE README CONTENT OUT: writes the manual page
// housebuild(6) to OUT (a build step; the page is installed, this is not).
// README and CONTENT are where the README and the content are installed,
// relative to the prefix.
#include <fstream>
#include <iostream>

#include "app/BuildInfo.h"
#include "app/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: housebuild-manpage DATE README CONTENT OUT\n";
        return 2;
    }
    auto stray = app::manualParagraphsWithoutOption();
    for (const auto& o : stray)
        std::cerr << "app/ManPage.cpp: a paragraph explains " << o
                  << ", which the option table of app/Options.cpp lacks\n";
    if (!stray.empty()) return 1;
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << app::manPage({app::kVersion, argv[1], argv[2], argv[3], app::kAppId});
    out.close();
    if (!out) {
        std::cerr << argv[4] << ": cannot write the manual page\n";
        return 1;
    }
    return 0;
}
