// iconpng SVG SIZE OUT.png [SCALE RRGGBB]: draws SVG at SIZE x SIZE pixels
// into a PNG with the SVG rasteriser the game draws its art with, so that the
// icon theme's and the page's PNG sizes are made from the one SVG at build
// time. With SCALE and RRGGBB it draws a maskable icon: the SVG at SCALE of
// SIZE, centred on a full square of the colour RRGGBB, so that whatever mask
// a phone's launcher lays over it (a circle, a rounded square) cuts only
// into the colour.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct Backdrop {
    double scale = 1;
    uint32_t rgb = 0;
};

bool parseBackdrop(const char* scaleText, const char* rgbText, Backdrop& out) {
    const char* scaleEnd = scaleText + std::strlen(scaleText);
    auto [end, ec] = std::from_chars(scaleText, scaleEnd, out.scale);
    if (ec != std::errc() || end != scaleEnd || !(out.scale > 0 && out.scale <= 1)) {
        std::fprintf(stderr, "iconpng: SCALE \"%s\": expected a share of the size above 0 and at most 1\n", scaleText);
        return false;
    }
    const char* rgbEnd = rgbText + std::strlen(rgbText);
    auto [cend, cec] = std::from_chars(rgbText, rgbEnd, out.rgb, 16);
    if (cec != std::errc() || cend != rgbEnd || rgbEnd - rgbText != 6) {
        std::fprintf(stderr, "iconpng: RRGGBB \"%s\": expected a colour of six hexadecimal digits\n", rgbText);
        return false;
    }
    return true;
}

// The image centred on a square of the backdrop's colour.
SDL_Surface* onBackdrop(SDL_Surface* image, int size, const Backdrop& b) {
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!square) return nullptr;
    SDL_FillRect(square, nullptr, SDL_MapRGB(square->format, (b.rgb >> 16) & 0xff, (b.rgb >> 8) & 0xff, b.rgb & 0xff));
    SDL_Rect at{(size - image->w) / 2, (size - image->h) / 2, image->w, image->h};
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(image, nullptr, square, &at);
    return square;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: iconpng SVG SIZE OUT.png [SCALE RRGGBB]\n");
        return 2;
    }
    Backdrop backdrop;
    if (argc == 6 && !parseBackdrop(argv[4], argv[5], backdrop)) return 2;
    const char* svg = argv[1];
    const char* out = argv[3];
    int size = 0;
    auto [end, ec] = std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), size);
    if (ec != std::errc() || *end != '\0' || size < 1 || size > 4096) {
        std::fprintf(stderr, "iconpng: SIZE \"%s\": expected a number of pixels from 1 to 4096\n", argv[2]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(svg, "rb");
    if (!rw) {
        std::fprintf(stderr, "iconpng: %s: cannot read: %s\n", svg, SDL_GetError());
        return 1;
    }
    int drawn = argc == 6 ? std::max(1, static_cast<int>(std::lround(size * backdrop.scale))) : size;
    SDL_Surface* image = IMG_LoadSizedSVG_RW(rw, drawn, drawn);
    SDL_RWclose(rw);
    if (!image) {
        std::fprintf(stderr, "iconpng: %s: not an SVG image: %s\n", svg, IMG_GetError());
        return 1;
    }
    if (argc == 6) {
        SDL_Surface* square = onBackdrop(image, size, backdrop);
        SDL_FreeSurface(image);
        if (!square) {
            std::fprintf(stderr, "iconpng: %s: cannot make the %dx%d square: %s\n", out, size, size, SDL_GetError());
            return 1;
        }
        image = square;
    }
    int saved = IMG_SavePNG(image, out);
    SDL_FreeSurface(image);
    if (saved != 0) {
        std::fprintf(stderr, "iconpng: %s: cannot write the PNG: %s\n", out, IMG_GetError());
        return 1;
    }
    return 0;
}
