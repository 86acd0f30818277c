#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "game/framework/LevelOrder.h"
#include "game/interaction/TouchAnswers.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr int kStandInHouse = 11;  // a build index no scene file uses

// A scene arrived at as a player arrives; the finale with a stand-in for the
// house that level 8 builds.
void arrive(gametest::GameHarness& h, int index) {
    if (index == game::kFinale) {
        h.launch(0);
        h.load([](eng::World& w) { w.create("zorbel").keepAlive(); }, kStandInHouse);
        h.load(index);
    } else {
        h.launch(index);
    }
}

game::TouchAnswers* answersOf(eng::World& w) {
    eng::Object* o = w.tryFind("touchAnswers");
    return o ? o->get<game::TouchAnswers>() : nullptr;
}

// A point of the row's object (its sprite, or its descendants' sprites) that
// a tap there answers with this row now; nothing when none does (it is out
// of view, covered, or something to do).
std::optional<eng::Vec2> answeredAt(eng::World& w, const game::TouchAnswers& answers, const game::TouchAnswer& row) {
    const eng::Object* o = w.tryFind(row.object);
    const eng::Camera* cam = eng::mainCamera(w);
    if (!o || !cam) return std::nullopt;
    std::vector<const eng::Object*> drawn{o};
    for (size_t i = 0; i < drawn.size(); ++i)
        for (const eng::Object* c : drawn[i]->children()) drawn.push_back(c);
    for (const eng::Object* d : drawn) {
        const auto* s = d->get<eng::Sprite>();
        if (!s) continue;
        const eng::Vec2 size = s->drawnSize();
        const eng::Vec3 c = d->position();
        for (float fy : {0.0f, -0.2f, 0.2f, -0.35f, 0.35f})
            for (float fx : {0.0f, -0.2f, 0.2f, -0.35f, 0.35f}) {
                const eng::Vec3 p{c.x + fx * size.x, c.y + fy * size.y, 0};
                const eng::Vec3 screen = cam->worldToScreen(p);
                if (screen.x < 0 || screen.y < 0 || screen.x > w.screenSize().x || screen.y > w.screenSize().y)
                    continue;
                if (answers.answering({screen.x, screen.y}) == &row) return eng::Vec2{p.x, p.y};
            }
    }
    return std::nullopt;
}

std::vector<std::string> of(const gametest::GameHarness& h, eng::EventType type) {
    std::vector<std::string> r;
    for (const eng::Event& e : h.events())
        if (e.type == type) r.push_back(std::to_string(e.frame) + " " + e.object + "." + e.name + " " + e.action);
    return r;
}

// Every scene answers the touches that move nothing on from its table, and
// every row of it names an object of the scene. A tap on each piece of the
// scenery that a child can see and that is nobody else's plays the row's
// soft cue and moves nothing on: played beside a run without the taps, the
// scene calls the same steps in the same frames, loads the same scenes and
// plays the same sounds, but for the cues.
TEST(SceneContracts, ATapOnSceneryPlaysItsSoftCueAndMovesNothingOn) {
    gametest::GameHarness probe;
    for (int index = 0; index <= game::kFinale; ++index) {
        if (!probe.world().hasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        gametest::GameHarness tapped, untouched;
        arrive(tapped, index);
        arrive(untouched, index);
        game::TouchAnswers* answers = answersOf(tapped.world());
        ASSERT_NE(answers, nullptr) << "the scene has no table of answers (\"touchAnswers\")";
        for (const game::TouchAnswer& row : answers->rows) {
            EXPECT_NE(tapped.world().tryFind(row.object), nullptr) << "a row names no object: " << row.object;
            EXPECT_NE(tapped.world().tryFind(row.cue), nullptr) << row.object << ": no cue \"" << row.cue << "\"";
        }
        tapped.clearEvents();
        untouched.clearEvents();
        tapped.stepSeconds(3);
        untouched.stepSeconds(3);
        std::vector<std::string> cues;
        for (const game::TouchAnswer& row : answers->rows) {
            if (auto at = answeredAt(tapped.world(), *answers, row)) {
                tapped.tapAt(*at);
                cues.push_back(row.cue);
            }
            tapped.stepSeconds(0.7);
            untouched.stepSeconds(0.7);
        }
        EXPECT_FALSE(cues.empty()) << "no piece of scenery to tap";
        EXPECT_EQ(of(tapped, eng::EventType::Call), of(untouched, eng::EventType::Call)) << "the same steps";
        EXPECT_EQ(of(tapped, eng::EventType::Load), of(untouched, eng::EventType::Load));
        std::vector<std::string> heard = tapped.played();
        for (const std::string& cue : cues) {
            auto it = std::find(heard.begin(), heard.end(), cue);
            ASSERT_NE(it, heard.end()) << "the cue " << cue << " of a tapped row";
            heard.erase(it);
        }
        EXPECT_EQ(heard, untouched.played()) << "and nothing else heard";
        EXPECT_TRUE(tapped.faults().empty());
    }
}

}  // namespace
