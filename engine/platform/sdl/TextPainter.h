#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/sdl/Report.h"
#include "engine/platform/sdl/View.h"

namespace eng {
class Text;
}

namespace eng::sdl {

// Text with SDL_ttf: a font per pixel size, and a texture per text that was
// drawn lately (rendered white and tinted when drawn, so a fading text keeps
// its texture).
class TextPainter {
public:
    // The font file must open; `boldFile` may be empty (the regular font is emboldened).
    static std::unique_ptr<TextPainter> open(SDL_Renderer* renderer, const std::string& fontFile,
                                             const std::string& boldFile, std::string& error);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // A Text component at its object's place: wrapped at its wrap width,
    // cut to its view when it is a scrolling block.
    void draw(const Text& text, const View& view);
    // A single-line or newline-broken label centred on a point (pixels).
    void drawLabel(const std::string& label, float centerX, float centerY, float lineHeightPx, SDL_Color color,
                   bool bold);
    void endFrame();
    // Text blocks and fonts kept now.
    size_t cachedCount() const { return blocks_.size() + fonts_.size(); }
    // Drops every texture (the renderer lost them).
    void dropTextures();

private:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    enum class Align { Left, Center, Right };

    TextPainter(SDL_Renderer* renderer, std::string fontFile, std::string boldFile);
    TTF_Font* font(int pointSize, bool bold);
    int pointSizeFor(float lineHeightPx) const;
    const Block* block(const std::string& text, int pointSize, bool bold, int wrapPx, Align align);
    void clearFonts();

    SDL_Renderer* renderer_;
    std::string fontFile_, boldFile_;
    float pointsPerLinePixel_ = 1;
    long frame_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Block> blocks_;
};

}  // namespace eng::sdl
