#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng::sdl {

inline Uint8 channel8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline SDL_Color color8(Color c) { return {channel8(c.r), channel8(c.g), channel8(c.b), channel8(c.a)}; }

// A colour as a tint of `by` draws it: channel by channel, rounded.
inline SDL_Color modulate(SDL_Color c, SDL_Color by) {
    auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return {times(c.r, by.r), times(c.g, by.g), times(c.b, by.b), times(c.a, by.a)};
}

// Tints a texture for the next copy of it.
inline void tint(SDL_Texture* t, SDL_Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

}  // namespace eng::sdl
