// The SVG reader (the root element, and the check that the file is whole):
// a refused file says why in one clear line; a frame that is read has a
// size and a pivot the game can draw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ArtCatalogue.h"
#include "engine/content/XmlCheck.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::FrameInfo frame;
    std::string error;
    if (!eng::xml::wellFormed(text, error)) fuzzcheck::clearRefusal(error, "line ");
    error.clear();
    if (!eng::art::parseSvgRoot(text, frame, error)) {
        fuzzcheck::clearRefusal(error, "");
        return 0;
    }
    auto drawable = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    if (!drawable(frame.size.x, 0.001f, 1000) || !drawable(frame.size.y, 0.001f, 1000))
        fuzzcheck::fault("a frame size the game cannot draw",
                         std::to_string(frame.size.x) + " x " + std::to_string(frame.size.y));
    if (!drawable(frame.pivot.x, -10, 10) || !drawable(frame.pivot.y, -10, 10))
        fuzzcheck::fault("a pivot beyond reason", std::to_string(frame.pivot.x) + " " + std::to_string(frame.pivot.y));
    return 0;
}
