#include "engine/platform/sdl/FontLookup.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace eng::sdl {

#ifdef __EMSCRIPTEN__

std::optional<FontFiles> findTextFont(std::string&) {
    return FontFiles{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
}

#else

namespace {

// The file fontconfig would use for `pattern` ("DejaVu Sans:bold"); empty when none.
std::string matchFile(const std::string& pattern) {
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!asked) return {};
    FcConfigSubstitute(nullptr, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, asked, &result);
    std::string file;
    FcChar8* name = nullptr;
    if (found && FcPatternGetString(found, FC_FILE, 0, &name) == FcResultMatch && name)
        file = reinterpret_cast<const char*>(name);
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(asked);
    return file;
}

}  // namespace

// fontconfig is let go once the files are known (nothing else of the game
// asks it anything), so that a run that ends in order frees all it holds.
std::optional<FontFiles> findTextFont(std::string& error) {
    const std::string family = std::string(kTextFamily) + ":scalable=true";
    FontFiles files{matchFile(family), matchFile(family + ":bold")};
    FcFini();
    if (files.regular.empty()) {
        error = std::string("font: fontconfig finds no font for \"") + kTextFamily +
                "\" nor any other scalable font (install fonts-dejavu-core)";
        return std::nullopt;
    }
    if (files.bold == files.regular) files.bold.clear();  // no bold face: the regular one is emboldened
    return files;
}

#endif

}  // namespace eng::sdl
