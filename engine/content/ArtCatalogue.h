#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/SceneFile.h"
#include "engine/graphics/SpriteCatalogue.h"

namespace eng {

// The sprite frames of the game's art: one SVG file per frame under the art
// folder. Only the root <svg> element is read (plain text, no rasteriser), so
// headless runs know every frame's size and pivot just as the window does;
// the rest of the file is only checked to be whole (xml::wellFormed), so that
// a file cut short is refused at the start, with its name.
//
//   content/art/ui/play.svg  ->  frame "ui/play"
//   width="220" height="160" ->  size 2.2 x 1.6 world units (100 px per unit)
//   data-pivot="0.5 1"       ->  pivot fractions from the left and from the bottom
//                                (default 0.5 0.5)
// Without width and height the viewBox's size stands in for them.
namespace art {

inline constexpr float kPixelsPerUnit = 100.0f;

// Reads the root element of one SVG text; false and a reason (without the
// file name) when it has none or its size or pivot cannot be read.
bool parseSvgRoot(std::string_view text, FrameInfo& frame, std::string& error);

// Adds every *.svg below `dir` to `catalogue`, in name order so that frame ids
// are the same on every run. Returns one error per file that could not be
// read or is not whole ("<file>: <reason>"), or one error when `dir` is no
// folder.
std::vector<std::string> loadCatalogue(const std::filesystem::path& dir, SpriteCatalogue& catalogue);

// Every frame that the scene files name and the catalogue lacks (a sprite's
// or particle system's frame, also the particles' default one, and the
// frames of animator clips), one line each, at most once however many scenes
// include the object:
//   scenes/01-level.json:12: object "box", sprite: field "frame": no frame "a/b" in the art (no a/b.svg)
// Frames that code sets while the game runs are not seen here.
std::vector<std::string> missingFrames(const std::vector<SceneFile>& scenes, const SpriteCatalogue& catalogue);

}  // namespace art
}  // namespace eng
