#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/sdl/FrontEnd.h"
#include "engine/runtime/EngineSystems.h"
#include "tests/support/ScratchFolder.h"

namespace sdltest {

namespace fs = std::filesystem;

// An SVG of w x h units (100 units = 1 world unit) filled with one colour;
// `body` replaces the fill when given.
inline std::string svg(int w, int h, const std::string& fill, const std::string& body = "") {
    std::string inner = body.empty() ? "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
                                           std::to_string(h) + "\" fill=\"" + fill + "\"/>"
                                     : body;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + inner +
           "</svg>";
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

inline std::ostream& operator<<(std::ostream& o, Rgba c) {
    return o << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A PNG read back, for looking at its pixels (x right, y down from the top).
class Png {
public:
    explicit Png(const std::string& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (raw) {
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba at(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {-1, -1, -1, -1};
        auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255),
                static_cast<int>(p >> 24)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline const Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A headless front end of 960 x 640 pixels, a world on its platform with a
// camera whose 16:9 stage (9.6 x 5.4 units) fills the surface's width: the
// 3:2 surface shows 9.6 x 6.4 units, 100 pixels per world unit, the world's
// origin at pixel 480, 320. Tiny SVG frames are written on demand.
class Stage {
public:
    static constexpr int kWidth = 960, kHeight = 640;

    explicit Stage(bool ads = true) : Stage(ads, kWidth, kHeight) {}
    // A surface of another shape (the camera is the same).
    Stage(bool ads, int width, int height) {
        eng::sdl::FrontEndOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.ads = ads;
        std::string error;
        frontEnd = eng::sdl::FrontEnd::create(o, error);
        EXPECT_TRUE(frontEnd) << error;
        world = std::make_unique<eng::World>(frontEnd->platform());
        eng::addEngineSystems(*world);
        world->addListener([this](const eng::Event& e) {
            if (e.type == eng::EventType::Log) log.push_back(eng::logLine(e));
        });
        eng::Object& cam = world->create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<eng::Camera>().orthoSize = kStageHalfHeight;
    }
    static constexpr float kStageHalfHeight = 2.7f;

    // Adds a frame from an SVG text (size from its width and height / 100).
    void frame(const std::string& name, int w, int h, const std::string& fill, const std::string& body = "",
               eng::Vec2 pivot = {0.5f, 0.5f}) {
        std::string flat = name;
        std::replace(flat.begin(), flat.end(), '/', '_');
        fs::path file = dir.write(flat + ".svg", svg(w, h, fill, body));
        eng::sprites(*world).add(
            {name, {static_cast<float>(w) / 100, static_cast<float>(h) / 100}, pivot, file.string()});
    }
    void attach() { frontEnd->attach(*world); }

    // Renders the world and reads the frame back through a PNG screenshot.
    std::unique_ptr<Png> shoot() {
        frontEnd->render(*world, true);
        frontEnd->present();
        std::string file = (dir.path() / ("shot" + std::to_string(shots++) + ".png")).string();
        std::string error;
        EXPECT_TRUE(frontEnd->screenshot(file, error)) << error;
        return std::make_unique<Png>(file);
    }

    testsupport::ScratchFolder dir;
    std::unique_ptr<eng::sdl::FrontEnd> frontEnd;
    std::unique_ptr<eng::World> world;
    std::vector<std::string> log;
    int shots = 0;
};

}  // namespace sdltest
