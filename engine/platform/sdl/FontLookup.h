#pragma once

#include <optional>
#include <string>

namespace eng::sdl {

// The files of the font the game's texts are set in.
struct FontFiles {
    std::string regular;
    std::string bold;  // empty: the regular face, emboldened
};

// The family the texts are set in, by name: DejaVu Sans.
inline constexpr const char* kTextFamily = "DejaVu Sans";

// The texts' font, found through fontconfig wherever the system keeps it
// (another distribution, a Flatpak); when the family is not installed,
// fontconfig's nearest scalable sans-serif font stands in. The page has its
// own copy, packed with its content at /fonts. Nothing, and a one-line
// message, when no font can be found at all. Reads fontconfig's settings
// from the environment afresh on every call.
std::optional<FontFiles> findTextFont(std::string& error);

}  // namespace eng::sdl
