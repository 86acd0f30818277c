// The page's entry point (make web): the game of build/housebuild, its
// frames driven by the browser's animation frames instead of a loop.
// web/page.js turns the page's query into these arguments and calls main
// once the content (and an input script) is in the page's file system.
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/BuildInfo.h"
#include "app/Game.h"
#include "app/Options.h"
#include "engine/platform/sdl/Browser.h"

namespace {

EM_JS(void, consoleLine, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, runEnded, (int status, double frames), {
    if (Module.onRunEnded) Module.onRunEnded(status, frames);
});

// The trace as the browser's console shows it: one message a line.
class ConsoleLines : public std::streambuf {
protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            consoleLine(line_.c_str());
            line_.clear();
        } else {
            line_ += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line_;
};

struct Page {
    ConsoleLines lines;
    std::ostream console{&lines};
    std::unique_ptr<app::Game> game;
    bool timing = false;
};

Page* page = nullptr;

void report(const app::Failure& f) {
    std::istringstream lines(f.what());
    for (std::string line; std::getline(lines, line);) std::cerr << "housebuild: " << line << '\n';
}

// The run is over: the loop stops, its last frame stays on the canvas.
void end(int status) {
    emscripten_cancel_main_loop();
    runEnded(status, static_cast<double>(page->game->framesStepped()));
}

void frame() {
    try {
        bool more = page->game->advance();
        if (page->timing && page->game->framesStepped() == 1)
            // The page's clock starts when the browser begins to load it.
            std::printf("housebuild: first frame presented %.1f ms after the page began loading\n",
                        emscripten_get_now());
        if (!more) end(page->game->finish());
    } catch (const app::Failure& f) {
        report(f);
        end(1);
    } catch (const std::exception& e) {
        std::cerr << "housebuild: internal error: " << e.what() << '\n';
        end(1);
    }
}

}  // namespace

// The browser's back gesture, which page.js catches: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void housebuild_back() { eng::sdl::pushBackKey(); }

// The page hidden or shown, left or come back to (page.js: visibilitychange,
// pagehide, pageshow): the game pauses or goes on at once, as a window does
// when it is minimised and restored. While the page is hidden the browser
// runs no animation frame, so no frame's poll would see it.
extern "C" EMSCRIPTEN_KEEPALIVE void housebuild_page_shown(int shown) {
    if (!page || !page->game) return;  // not started yet: it starts in sight
    eng::sdl::pushPageShown(shown != 0);
    page->game->takeWindowNews();
}

int main(int argc, char** argv) {
    auto start = app::Game::Clock::now();
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "housebuild: " << error << '\n';
        runEnded(2, 0);
        return 2;
    }
    if (options->help || options->version) {
        std::cout << (options->help ? app::usage() : std::string("housebuild ") + app::kVersion + "\n");
        runEnded(0, 0);
        return 0;
    }
    // A frame time that the page was given holds in its window too, so that
    // a scripted run there is the headless run, frame for frame.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--dt")) options->fixedFrameTime = true;

    page = new Page;
    page->timing = options->timing;
    std::ostream* trace = options->trace.empty() ? nullptr : &page->console;
    page->game = std::make_unique<app::Game>(std::move(*options), start, trace);
    try {
        page->game->start();
    } catch (const app::Failure& f) {
        report(f);
        runEnded(1, 0);
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "housebuild: internal error: " << e.what() << '\n';
        runEnded(1, 0);
        return 1;
    }
    emscripten_set_main_loop(frame, 0, 1);  // 0: on the browser's animation frame
    return 0;
}
