/*
 * Forwards creation to SdlFrontEnd::open, which keeps the concrete class out of FrontEnd.h.
 */
#include "engine/platform/sdl/FrontEnd.h"

#include "engine/platform/sdl/SdlFrontEnd.h"

namespace eng::sdl {

std::unique_ptr<FrontEnd> FrontEnd::create(const FrontEndOptions& options, std::string& error) {
    return SdlFrontEnd::open(options, error);
}

}  // namespace eng::sdl
