// The whole game in one run, as tests/journey/play.input plays it: the main
// menu, levels 1 to 9, the finale, home, and level 1 again, in one process
// that keeps its progress record, its music and the house between scenes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/InputScript.h"
#include "engine/core/World.h"
#include "game/framework/BgSoundController.h"
#include "game/framework/LevelOrder.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlayScripts.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const fs::path kTests = fs::path(HB_TEST_DIR).parent_path();
using game::kFinale;
// The journey asked of the whole game: each build index in the game's order,
// home from the finale, and level 1 played once more to its end.
const std::vector<int> kWholeGame = [] {
    std::vector<int> r;
    for (const game::SceneInOrder& s : game::kSceneOrder) r.push_back(s.buildIndex);
    r.insert(r.end(), {game::kMainMenu, game::kFirstLevel, game::sceneAfter(game::kSceneOrder[1].script)});
    return r;
}();
constexpr const char* kRegenerate = "; run tools/journey/make_journey.sh to write the journey anew";

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One part of the journey: the script it was made from and how far on its
// times were moved, from the line that opens the part.
struct Part {
    int scene = 0;
    std::string script;  // under tests/
    double shift = 0;
    int firstLine = 0;  // the lines of the part's commands begin after this one
};

struct Journey {
    eng::InputScript script;
    double seconds = 0;
    int expectLoad = -1;
    std::vector<int> scenes;  // the build indexes it passes through, in order
    std::vector<Part> parts;
};

Journey readJourney() {
    const fs::path file = kTests / "journey" / "play.input";
    const std::string text = readAll(file);
    std::string error;
    auto script = eng::parseInputScript(text, file.string(), error);
    if (!script) throw std::runtime_error(error);
    Journey j{*script};
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::istringstream in(line);
        std::string hash, key;
        in >> hash >> key;
        if (key == "seconds:") in >> j.seconds;
        if (key == "expect-load:") in >> j.expectLoad;
        if (key == "scenes:")
            for (int s; in >> s;) j.scenes.push_back(s);
        Part p;
        char path[200];
        if (std::sscanf(line.c_str(), "# ---- build index %d, from tests/%199s (its times + %lf s)", &p.scene, path,
                        &p.shift) == 3) {
            p.script = path;
            p.firstLine = n;
            j.parts.push_back(p);
        }
    }
    return j;
}

// What a player would meet on the way, frame by frame.
struct Trip {
    std::vector<int> scenes;
    int fewestMusic = 99, mostMusic = 0;
    // The first few frames (at most three) of each kind of trouble with the house:
    std::vector<std::string> houseAfterHome;  // a house root once the finale has gone home
    std::vector<std::string> houseAway;       // level 9 with the house anywhere but out of view
    std::vector<std::string> houseInFinale;   // the finale with the house not in the middle
    std::vector<std::string> faults, logLines;
};

int musicObjects(eng::World& w) {
    int n = 0;
    w.forEachObject([&](eng::Object& o) { n += o.get<game::BgSoundController>() != nullptr; });
    return n;
}

int houses(eng::World& w) {
    int n = 0;
    w.forEachObject([&](eng::Object& o) { n += o.name() == "zorbel"; });
    return n;
}

void note(std::vector<std::string>& frames, const std::string& when) {
    if (frames.size() < 3) frames.push_back(when);
}

Trip travel(const Journey& j) {
    gametest::GameHarness h;
    eng::World& w = h.world();
    eng::InputPlayer player(j.script);
    h.load(0);
    Trip trip{{0}};
    bool home = false;
    bool started = true;  // the scene's start-ups have run (in the frame after its load)
    const long frames = std::lround(std::ceil(j.seconds / h.dt()));
    for (long f = 0; f < frames; ++f) {
        player.apply(w, h.pointer(), h.dt());
        h.step();
        const int scene = w.sceneIndex();
        started = scene == trip.scenes.back();
        if (!started) {
            if (trip.scenes.back() == kFinale && scene == 0) home = true;
            trip.scenes.push_back(scene);
        }
        const int music = musicObjects(w);
        trip.fewestMusic = std::min(trip.fewestMusic, music);
        trip.mostMusic = std::max(trip.mostMusic, music);
        std::string when = "frame ";  // appended: GCC 12 at -O3 takes `"frame " + std::to_string(f)` for an overlap
        when += std::to_string(f) + " in build index " + std::to_string(scene);
        if (home && houses(w) > 0) note(trip.houseAfterHome, when);
        eng::Object* house = home ? nullptr : w.tryFind("zorbel");
        const eng::Vec3 at = house ? house->localPosition() : eng::Vec3{};
        if (started && scene == 9 && !(house && at.x == 100 && at.y == 100 && at.z == 0)) note(trip.houseAway, when);
        if (started && scene == kFinale &&
            !(house && std::fabs(at.x - 0.28f) < 1e-5f && std::fabs(at.y + 0.1f) < 1e-5f))
            note(trip.houseInFinale, when);
    }
    trip.faults = h.faults();
    trip.logLines = h.logLines();
    return trip;
}

// The journey is either the whole game or stops where the game or a play
// script is not there yet; once that is there, it must be written anew.
TEST(Journey, PlaysTheWholeGameFromTheMenuToTheFinaleHomeAndLevel1Again) {
    const Journey j = readJourney();
    const Trip trip = travel(j);
    EXPECT_THAT(trip.scenes, ElementsAreArray(j.scenes)) << "the build indexes the journey says it passes";
    EXPECT_EQ(trip.fewestMusic, 1) << "one music object all the way";
    EXPECT_EQ(trip.mostMusic, 1) << "one music object all the way";

    const bool whole = j.scenes == kWholeGame;
    if (!whole) {
        // Unfinished: it ends with a load of the build index that is missing.
        gametest::GameHarness game;
        const int missing = j.expectLoad;
        std::string fault = "(world).loadScene: no scene with build index ";
        fault += std::to_string(missing);
        const auto scripts = gametest::allPlayScripts();
        const bool scriptThere = missing == game::kMainMenu || missing == kFinale ||
                                 std::any_of(scripts.begin(), scripts.end(), [&](const gametest::PlayScript& p) {
                                     return !p.wholeGame && p.scene == missing;
                                 });
        EXPECT_FALSE(game.world().hasScene(missing) && scriptThere)
            << "build index " << missing << " and its play script are there now" << kRegenerate;
        EXPECT_EQ(trip.faults, std::vector<std::string>({fault}));
        GTEST_SKIP() << "the journey stops before build index " << missing << ", which is not there yet";
    }
    EXPECT_THAT(trip.faults, IsEmpty());
    EXPECT_THAT(trip.houseAway, IsEmpty()) << "level 9 keeps the house out of view, at (100, 100, 0)";
    EXPECT_THAT(trip.houseInFinale, IsEmpty()) << "the finale shows the house at (0.28, -0.1, 0)";
    EXPECT_THAT(trip.houseAfterHome, IsEmpty()) << "home takes the house away for good";
    for (const auto& line : trip.logLines) EXPECT_EQ(line.find("no house"), std::string::npos) << line;
}

// Each part of the journey is its play script as that script is now, its
// times moved on by the part's shift: a changed script shows here.
TEST(Journey, EachPartIsItsPlayScriptAsItIsNow) {
    const Journey j = readJourney();
    ASSERT_FALSE(j.parts.empty());
    for (size_t i = 0; i < j.parts.size(); ++i) {
        const Part& p = j.parts[i];
        if (!fs::exists(kTests / p.script)) continue;  // a part written by the tool itself
        SCOPED_TRACE(p.script);
        const int lastLine = i + 1 < j.parts.size() ? j.parts[i + 1].firstLine : 1 << 30;
        std::vector<const eng::InputCommand*> mine;
        for (const auto& c : j.script.commands)
            if (c.line > p.firstLine && c.line < lastLine) mine.push_back(&c);
        std::string error;
        auto own = eng::loadInputScript(kTests / p.script, error);
        ASSERT_TRUE(own) << error;
        ASSERT_EQ(mine.size(), own->commands.size()) << "commands" << kRegenerate;
        for (size_t k = 0; k < mine.size(); ++k) {
            const eng::InputCommand &a = *mine[k], &b = own->commands[k];
            EXPECT_NEAR(a.at, b.at + p.shift, 6e-4) << "line " << b.line << kRegenerate;
            EXPECT_EQ(a.kind, b.kind) << "line " << b.line << kRegenerate;
            EXPECT_EQ(a.object, b.object) << "line " << b.line << kRegenerate;
            EXPECT_EQ(a.target.object, b.target.object) << "line " << b.line << kRegenerate;
            EXPECT_EQ(a.target.point.has_value(), b.target.point.has_value()) << "line " << b.line << kRegenerate;
            if (a.target.point && b.target.point) {
                EXPECT_EQ(a.target.point->x, b.target.point->x) << "line " << b.line << kRegenerate;
                EXPECT_EQ(a.target.point->y, b.target.point->y) << "line " << b.line << kRegenerate;
            }
            EXPECT_EQ(a.over, b.over) << "line " << b.line << kRegenerate;
        }
    }
}

}  // namespace
