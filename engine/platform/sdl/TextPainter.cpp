/*
 * Renders each distinct combination of text, point size, weight, wrap width and alignment once
 * into a texture, then draws it by tinting and copying that texture. draw and drawLabel turn a
 * line height in pixels into a point size, get the texture from block(), which opens fonts through
 * font(), and place it. The frame counter ties this together: block() stamps what it hands out,
 * and endFrame, meant to run once per frame, advances the counter and evicts stale blocks. The
 * renderer and SDL_ttf must outlive the painter, whose destructor releases textures and fonts.
 */
#include "engine/platform/sdl/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/platform/sdl/Color8.h"
#include "engine/ui/Text.h"

namespace eng::sdl {

namespace {

// SDL_ttf gives the line skip in whole pixels, so measuring at a large size keeps its rounding
// small in the ratio taken from it.
constexpr int kProbePoints = 100;
constexpr int kMaxPoints = 400;
constexpr size_t kMaxFonts = 48;
// Age is tested only on every 120th frame, so a block goes 300 to 419 frames after its last use.
constexpr long kEvictAfterFrames = 300;
constexpr long kEvictEvery = 120;

}  // namespace

// Opens the regular face once to check it and to measure points per pixel of line height: a line
// skip of 125 at 100 points gives 0.8, so a 40 pixel line needs 32 points. Only a failure of the
// regular face is an error.
std::unique_ptr<TextPainter> TextPainter::open(SDL_Renderer* renderer, const std::string& fontFile,
                                               const std::string& boldFile, std::string& error) {
    TTF_Font* probe = TTF_OpenFont(fontFile.c_str(), kProbePoints);
    if (!probe) {
        error = "font: cannot open \"" + fontFile + "\": " + TTF_GetError();
        return nullptr;
    }
    int lineSkip = TTF_FontLineSkip(probe);
    TTF_CloseFont(probe);
    std::string bold = boldFile;
    if (!bold.empty()) {
        if (TTF_Font* b = TTF_OpenFont(bold.c_str(), kProbePoints))
            TTF_CloseFont(b);
        else
            bold.clear();  // embolden the regular face instead
    }
    // The constructor is private, so std::make_unique could not call it.
    auto p = std::unique_ptr<TextPainter>(new TextPainter(renderer, fontFile, bold));
    if (lineSkip > 0) p->pointsPerLinePixel_ = static_cast<float>(kProbePoints) / static_cast<float>(lineSkip);
    return p;
}

TextPainter::TextPainter(SDL_Renderer* renderer, std::string fontFile, std::string boldFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)), boldFile_(std::move(boldFile)) {}

TextPainter::~TextPainter() {
    dropTextures();
    clearFonts();
}

// Fonts stay open because they do not depend on the renderer; the next draw of a text renders its
// texture again.
void TextPainter::dropTextures() {
    for (auto& [key, b] : blocks_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    blocks_.clear();
}

void TextPainter::clearFonts() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

TTF_Font* TextPainter::font(int pointSize, bool bold) {
    auto key = std::make_pair(pointSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // This closes all fonts, so a pointer returned earlier must not be used after another call.
    // Finished textures are unaffected, as they hold no reference to their font.
    if (fonts_.size() >= kMaxFonts) clearFonts();  // sizes of a text being scaled come and go
    bool ownBoldFace = bold && !boldFile_.empty();
    TTF_Font* f = TTF_OpenFont((ownBoldFace ? boldFile_ : fontFile_).c_str(), pointSize);
    if (!f) return nullptr;
    if (bold && !ownBoldFace) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_.emplace(key, f);
    return f;
}

// The font's line height, not its point size, is what a Text's size means.
int TextPainter::pointSizeFor(float lineHeightPx) const {
    // With a ratio of 0.8, 40 pixels give 32 points, while 1000 pixels give 800, cut to 400.
    return std::clamp(static_cast<int>(std::lround(lineHeightPx * pointsPerLinePixel_)), 1, kMaxPoints);
}

// Returns nullptr when the text could not be rendered. Such a failure is cached too, as a block
// without a texture, so it is not attempted again on each frame. The pointer is for immediate use:
// endFrame and dropTextures can remove the block.
const TextPainter::Block* TextPainter::block(const std::string& text, int pointSize, bool bold, int wrapPx,
                                             Align align) {
    std::string key = text;
    // "Play" at 32 points, bold, unwrapped and centred ends in 32/b/0/1 after the separator.
    // Colour is left out, so texts that differ only in colour share a texture.
    key += '\x1f' + std::to_string(pointSize) + '/' + (bold ? 'b' : 'r') + '/' + std::to_string(wrapPx) + '/' +
           std::to_string(static_cast<int>(align));
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        Block b;
        if (TTF_Font* f = font(pointSize, bold)) {
            // The alignment is state of the font, which blocks of other alignments share, so it
            // has to be set before each rendering.
            TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
            // A wrap width of 0 makes SDL_ttf break lines at newlines only.
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                            static_cast<Uint32>(wrapPx));
            if (s) {
                b.texture = SDL_CreateTextureFromSurface(renderer_, s);
                b.width = s->w;
                b.height = s->h;
                SDL_FreeSurface(s);
                if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = blocks_.emplace(std::move(key), b).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextPainter::draw(const Text& t, const View& v) {
    if (t.text.empty() || t.color.a <= 0) return;
    const Object& o = t.object();
    Vec3 scale = o.lossyScale();
    // Sizes use the absolute scale, so a mirrored object still gets positive sizes and readable
    // text.
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    float lineHeight = t.size * sy * v.pixelsPerUnit;
    if (lineHeight < 1) return;
    // The minimum of 1 keeps a tiny wrap width from rounding to 0, which would turn wrapping off.
    int wrapPx = t.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.wrapWidth * sx * v.pixelsPerUnit))) : 0;
    Align align =
        t.align == TextAlign::Left ? Align::Left : (t.align == TextAlign::Right ? Align::Right : Align::Center);
    const Block* b = block(t.text, pointSizeFor(lineHeight), t.bold, wrapPx, align);
    if (!b) return;

    // The block is anchored at the object as its alignment says; a wrapped
    // block is wrapWidth wide whatever its longest line.
    Vec2 p = v.toPixels(o.position());
    float w = static_cast<float>(b->width), h = static_cast<float>(b->height);
    float blockWidth = wrapPx > 0 ? static_cast<float>(wrapPx) : w;
    float left = align == Align::Left ? p.x : (align == Align::Center ? p.x - blockWidth / 2 : p.x - blockWidth);
    // Centred at 400 with a wrap width of 200 and a texture 150 wide, the block starts at 300 and
    // the texture at 325. Right-aligned at 400, they start at 200 and 250.
    float x = left + (align == Align::Left ? 0 : (align == Align::Center ? (blockWidth - w) / 2 : blockWidth - w));
    SDL_Rect src{0, 0, b->width, b->height};
    SDL_FRect dst{x, p.y - h / 2, w, h};
    if (t.viewHeight > 0) {
        // A scrolling block: the view is centred on the object; the text's top
        // sits at the view's top when scroll is 0 and moves up as it grows.
        float viewPx = t.viewHeight * sy * v.pixelsPerUnit;
        // At 100 pixels per unit and scale 1, a view height of 2 and a scroll of 0.5 on a 300
        // pixel block give from 50 and rows 200. Scrolling past the end leaves no rows and draws
        // nothing.
        int from = std::clamp(static_cast<int>(std::lround(t.scroll * sy * v.pixelsPerUnit)), 0, b->height);
        int rows = std::min(b->height - from, static_cast<int>(std::lround(viewPx)));
        if (rows <= 0) return;
        src = {0, from, b->width, rows};
        // The target is as high as the rows copied, so a text shorter than its view is not
        // stretched.
        dst = {x, p.y - viewPx / 2, w, static_cast<float>(rows)};
    }
    // Texts with the same key share this texture, so the tint is set again before each copy.
    tint(b->texture, color8(t.color));
    SDL_RenderCopyF(renderer_, b->texture, &src, &dst);
}

void TextPainter::drawLabel(const std::string& label, float centerX, float centerY, float lineHeightPx, SDL_Color color,
                            bool bold) {
    if (label.empty() || lineHeightPx < 1) return;
    const Block* b = block(label, pointSizeFor(lineHeightPx), bold, 0, Align::Center);
    if (!b) return;
    float w = static_cast<float>(b->width), h = static_cast<float>(b->height);
    SDL_FRect dst{centerX - w / 2, centerY - h / 2, w, h};
    tint(b->texture, color);
    SDL_RenderCopyF(renderer_, b->texture, nullptr, &dst);
}

void TextPainter::endFrame() {
    ++frame_;
    if (frame_ % kEvictEvery != 0) return;
    // A Block does not own its texture, so it must be destroyed here before the entry goes.
    std::erase_if(blocks_, [&](const auto& kv) {
        if (frame_ - kv.second.lastUsed < kEvictAfterFrames) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace eng::sdl
