#pragma once

#include <SDL.h>

#include <string>

namespace eng::sdl {

// Writes `surface` as a PNG file. The image is encoded in memory first and
// the file written and closed with every step checked, so that a full device
// or a lost folder is an error (`error` says what failed) and never a file
// that only looks written.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng::sdl
