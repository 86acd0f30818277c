// The page's art store keeps nothing: the browser's files last only as long
// as the page, and the page has no LZ4 or xxHash to write entries with. The
// desktop's store is RasterStore.cpp; the build takes one of the two.
#include "engine/platform/sdl/RasterStore.h"

namespace eng::sdl {

RasterStore::RasterStore(std::filesystem::path, std::uintmax_t maxBytes, bool readOnly)
    : maxBytes_(maxBytes), readOnly_(readOnly) {}

RasterStore::~RasterStore() = default;

std::string RasterStore::keyOf(const std::vector<char>&) { return {}; }

SDL_Surface* RasterStore::load(const std::string&, int, int) { return nullptr; }

void RasterStore::save(const std::string&, int, int, const SDL_Surface*) {}

void RasterStore::trim() {}

}  // namespace eng::sdl
