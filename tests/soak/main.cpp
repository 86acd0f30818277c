// The soak: whole journeys through the game in one process, again and again.
//
//   soak [--journeys N]
//
// A journey goes from the main menu through every level to the finale and
// home again, played by the whole-game script tests/journey/play.input.
// After every home the run checks
// that the live objects are back to the menu's count, that there is one
// music object, that the art cache has not grown past the first journey's
// and, at the end, that resident memory grew by less than 2 MB after the
// first journey. Exits 1 with one line per failure.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/automation/InputScript.h"
#include "tests/live/LiveGame.h"
#include "tests/soak/Journey.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kRenderEvery = 10;          // frames: the art is drawn (and cached) as in a window, now and then
constexpr size_t kMostGrowth = 2u << 20;  // bytes of resident memory after the first journey
constexpr double kSlack = 15;             // game seconds a stage may take beyond its script's
constexpr int kSettleFrames = 780;        // the art cache drops what has not been drawn for 600 frames

class Soak {
public:
    Soak() : game_(options()) {
        game_.world().addListener([this](const eng::Event& e) {
            if (e.type == eng::EventType::Scene) {
                arrived_ = e.index;
                route_ += ' ';
                route_ += std::to_string(e.index);
            }
        });
        game_.launch(0);
        settle();
        check();
        menuObjects_ = game_.world().objectCount();
    }

    // One journey from the menu back to the menu; false when it failed.
    bool journey() {
        route_.clear();
        auto whole = soak::playScript("journey/play.input");
        if (!whole) return fail("no tests/journey/play.input");
        // The script plays on past home (the menu and level 1 once more): the journey ends at home.
        player_.emplace(soak::shifted(whole->script, game_.world().time().time));
        if (!waitFor(0, whole->seconds + kSlack, "the whole-game script")) return false;
        player_.reset();
        step();  // the menu's first frame
        settle();
        return check();
    }

    // The menu idles, drawn every frame, until the art cache has let go of
    // everything else (what has not been drawn for a while is dropped):
    // measured here, cache and memory hold the menu's art only.
    void settle() {
        for (int i = 0; i < kSettleFrames; ++i) {
            game_.step();
            game_.render();
        }
    }

    size_t menuObjects() const { return menuObjects_; }
    size_t objects() { return game_.world().objectCount(); }  // live objects
    size_t art() { return game_.frontEnd().cachedArt(); }
    int music() { return live::musicObjects(game_.world()); }
    const std::string& route() const { return route_; }  // build indexes of the last journey
    const std::string& failure() const { return failure_; }

private:
    static live::LiveGame::Options options() {
        live::LiveGame::Options o;
        o.ads = false;  // the scripts are played with the cards off, as the test suite plays them
        return o;
    }

    long framesIn(double seconds) const { return static_cast<long>(std::ceil(seconds / game_.dt())); }

    // Steps until build index `index` has loaded.
    bool waitFor(int index, double seconds, const std::string& what) {
        arrived_ = -1;
        for (long frame = 0, frames = framesIn(seconds); frame < frames; ++frame) {
            step();
            if (!failure_.empty()) return false;
            if (arrived_ == index) return true;
        }
        return fail(what + " did not lead to build index " + std::to_string(index) + " within " +
                    std::to_string(static_cast<int>(seconds)) + " s");
    }

    void step() {
        if (player_) player_->apply(game_.world(), game_.pointer(), game_.dt());
        game_.step();
        if (++frames_ % kRenderEvery == 0) game_.render();
        if (int music = live::musicObjects(game_.world()); music > 1) fail(std::to_string(music) + " music objects");
        for (const auto& f : game_.takeFaults()) fail("fault: " + f);
    }

    bool check() {
        int music = live::musicObjects(game_.world());
        if (music != 1) return fail(std::to_string(music) + " music objects at the menu");
        return failure_.empty();
    }

    bool fail(const std::string& why) {
        if (failure_.empty()) failure_ = why + " (game time " + std::to_string(game_.world().time().time) + " s)";
        return false;
    }

    live::LiveGame game_;
    std::optional<eng::InputPlayer> player_;
    size_t menuObjects_ = 0;
    long frames_ = 0;
    int arrived_ = -1;
    std::string failure_;
    std::string route_;
};

double mb(size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// Resident memory once the C library has handed back what it keeps of freed
// memory (the game has it do so whenever the art cache drops textures): so
// measured it is what the game holds, not what the allocator happens to cache
// at that moment, which swings by a megabyte or two from one frame to the next.
size_t heldBytes() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return live::residentBytes();
}

}  // namespace

int main(int argc, char** argv) {
    int journeys = 3;
    if (argc == 3 && std::string(argv[1]) == "--journeys") journeys = std::atoi(argv[2]);
    if (journeys < 1 || (argc != 1 && argc != 3)) {
        std::cerr << "usage: soak [--journeys N]\n";
        return 2;
    }
    try {
        Soak soak;
        std::vector<std::string> failures;
        size_t firstRss = 0, firstArt = 0;
        for (int j = 1; j <= journeys && failures.empty(); ++j) {
            if (!soak.journey()) {
                failures.push_back("journey " + std::to_string(j) + ": " + soak.failure());
                break;
            }
            size_t rss = heldBytes(), objects = soak.objects(), art = soak.art();
            // The first journey has seen all the art and every font size once: from then on nothing may grow.
            if (j == 1) {
                firstRss = rss;
                firstArt = art;
            }
            if (objects != soak.menuObjects())
                failures.push_back("journey " + std::to_string(j) + ": " + std::to_string(objects) +
                                   " live objects back at the menu, the menu had " +
                                   std::to_string(soak.menuObjects()));
            if (art > firstArt)
                failures.push_back("journey " + std::to_string(j) + ": the art cache holds " + std::to_string(art) +
                                   " textures and fonts back at the menu, after the first journey " +
                                   std::to_string(firstArt));
            if (j == 1) std::printf("soak: a journey runs build indexes%s\n", soak.route().c_str());
            if (j == 1 || j == journeys || j % 10 == 0)
                std::printf(
                    "soak: journey %d: resident %.1f MB, %zu live objects, %d music object, %zu textures and fonts "
                    "in the art cache at the menu\n",
                    j, mb(rss), objects, soak.music(), art);
            std::fflush(stdout);
        }
        size_t lastRss = heldBytes();
        if (failures.empty() && journeys > 1 && lastRss > firstRss + kMostGrowth)
            failures.push_back("resident memory grew from " + std::to_string(mb(firstRss)) +
                               " MB after the first journey to " + std::to_string(mb(lastRss)) + " MB");
        for (const auto& f : failures) std::cerr << "soak: FAILED: " << f << '\n';
        std::fflush(stdout);
        if (failures.empty())
            std::printf("soak: %d journeys; resident %.1f MB after the first, %.1f MB after the last\n", journeys,
                        mb(firstRss), mb(lastRss));
        return failures.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "soak: FAILED: " << e.what() << '\n';
        return 1;
    }
}
