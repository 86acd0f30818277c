// artraster CONTENT OUT WIDTHxHEIGHT...: makes the rasters of the game's art
// that a window of each size draws as a scene begins, so that the game can
// ship them and a first launch draws from pixels instead of rasterising. For
// each size it plays the whole game by autoplay, headless at that size, from
// the main menu through the levels and the finale and home, and makes the
// art of the frames below without drawing them; the rasters go to OUT as the
// art store keeps them (OUT is emptied first). It is also the build's check
// of the art it draws: a file that does not draw stops the build, named.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "game/autoplay/Autoplay.h"
#include "tests/live/LiveGame.h"

namespace {

// What is made: the main menu's first second (what a first launch shows
// before the first tap, the title and the signs dropping in) and the first
// frame of every other scene (its picture as it loads). The rest is
// rasterised as it comes and kept in the player's art store: shipping all a
// play-through draws would make the package ten times as large.
constexpr long kMenuFrames = 60;

struct Size {
    int width = 0, height = 0;
};

bool parseSize(const std::string& text, Size& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.width, &size.height) == 2 && size.width > 0 && size.height > 0 &&
           size.width <= 8192 && size.height <= 8192;
}

// One play-through at one size; false when the art or the game went wrong.
bool playThrough(const std::string& content, const std::string& out, Size size) {
    live::LiveGame::Options o;
    o.content = content;
    o.width = size.width;
    o.height = size.height;
    o.artStore = out;
    live::LiveGame game(o);
    std::vector<int> scenes;
    long frame = 0, firstOfScene = 0;  // frames stepped; the first frame of the scene now running
    bool stepping = false;
    game.world().addListener([&](const eng::Event& e) {
        if (e.type != eng::EventType::Scene) return;
        scenes.push_back(e.index);
        // A scene built at the end of a frame begins with the next one.
        firstOfScene = stepping ? frame + 1 : frame;
    });
    game::Autoplay hand(game.world(), o.seed);
    game.launch(0);
    // Home again after the finale, well within the game time of a play-through.
    while (!(scenes.size() > 1 && scenes.back() == 0) && game.world().time().time < 900) {
        hand.beforeFrame(game.frontEnd().adCloseButton(), game.pointer());
        stepping = true;
        game.step();
        stepping = false;
        long into = frame++ - firstOfScene;
        if (into >= 0 && into < (scenes.back() == 0 ? kMenuFrames : 1)) game.makeArt();
    }
    bool ok = scenes.size() > 1 && scenes.back() == 0;
    if (!ok) std::fprintf(stderr, "artraster: %dx%d: autoplay did not come home\n", size.width, size.height);
    for (const std::string& fault : game.takeFaults()) {
        std::fprintf(stderr, "artraster: %dx%d: %s\n", size.width, size.height, fault.c_str());
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: artraster CONTENT OUT WIDTHxHEIGHT...\n");
        return 2;
    }
    std::vector<Size> sizes;
    for (int i = 3; i < argc; ++i) {
        Size s;
        if (!parseSize(argv[i], s)) {
            std::fprintf(stderr, "artraster: \"%s\": expected a window size such as 1280x720\n", argv[i]);
            return 2;
        }
        sizes.push_back(s);
    }
    try {
        std::filesystem::remove_all(argv[2]);
        std::filesystem::create_directories(argv[2]);
        bool ok = true;
        for (Size s : sizes) ok = playThrough(argv[1], argv[2], s) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artraster: %s\n", e.what());
        return 1;
    }
}
