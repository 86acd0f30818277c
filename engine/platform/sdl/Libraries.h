#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng::sdl {

// One hold on the SDL subsystems a front end needs, and on SDL_ttf. SDL and
// SDL_ttf count their initialisations, so several holders (tests open many
// front ends) share the libraries and the last one shuts them down.
class Libraries {
public:
    // flags: SDL_INIT_* (0 for none: a software surface needs no subsystem).
    static std::unique_ptr<Libraries> open(uint32_t flags, std::string& error);
    ~Libraries();
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;

private:
    explicit Libraries(uint32_t flags) : flags_(flags) {}
    uint32_t flags_;
};

}  // namespace eng::sdl
