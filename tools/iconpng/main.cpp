// iconpng SVG SIZE OUT.png: draws SVG at SIZE x SIZE pixels into a PNG with
// the SVG rasteriser the game draws its art with, so that the icon theme's
// PNG sizes are made from the one SVG at build time.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconpng SVG SIZE OUT.png\n");
        return 2;
    }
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
    SDL_Surface* image = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!image) {
        std::fprintf(stderr, "iconpng: %s: not an SVG image: %s\n", svg, IMG_GetError());
        return 1;
    }
    int saved = IMG_SavePNG(image, out);
    SDL_FreeSurface(image);
    if (saved != 0) {
        std::fprintf(stderr, "iconpng: %s: cannot write the PNG: %s\n", out, IMG_GetError());
        return 1;
    }
    return 0;
}
