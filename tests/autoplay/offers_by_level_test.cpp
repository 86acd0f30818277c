// What the player can do now, at the moments each level's play script acts:
// the query offers what the script taps, and the piece it drags with the
// place the script drags it to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/InputScript.h"
#include "game/autoplay/PlayerOffers.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlayScripts.h"

using game::PlayerOffer;

namespace {

std::string describe(const std::vector<PlayerOffer>& offers) {
    std::string s;
    for (const auto& o : offers)
        s += std::string(s.empty() ? "" : ", ") + (o.kind == PlayerOffer::Kind::Drag ? "drag " : "tap ") + o.object;
    return s.empty() ? "nothing" : s;
}

using gametest::PlayScript;

class OffersByLevel : public ::testing::TestWithParam<PlayScript> {};

// A tap's object is offered as a tap; a drag's piece is the one piece offered,
// with its place on the script's target: the outline itself, or within half
// a unit of the point the script aims into the tool's box (a drag that the
// script lets go of beside the place, to see the piece go back, is followed
// by another of the same piece and has no place to compare with).
TEST_P(OffersByLevel, OfferWhatThePlayScriptDoesWhenItDoesIt) {
    const PlayScript& s = GetParam();
    std::string error;
    auto script = eng::loadInputScript(std::string(HB_TESTS_DIR) + "/" + s.file, error);
    ASSERT_TRUE(script) << error;
    gametest::GameHarness h;
    h.launch(s.scene);
    eng::InputPlayer player(*script);
    size_t next = 0, checked = 0;
    const auto& commands = script->commands;
    while (next < commands.size()) {
        double now = h.world().time().time + 1e-6;
        for (; next < commands.size() && commands[next].at <= now; ++next) {
            const eng::InputCommand& c = commands[next];
            using K = eng::InputCommand::Kind;
            if (c.kind != K::Tap && c.kind != K::Drag) continue;
            if (c.kind == K::Tap && c.target.object.empty()) continue;
            std::vector<PlayerOffer> offers = game::playerOffers(h.world());
            SCOPED_TRACE(s.file + ":" + std::to_string(c.line) + ": offered " + describe(offers));
            ++checked;
            if (c.kind == K::Tap) {
                EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [&](const PlayerOffer& o) {
                    return o.kind == PlayerOffer::Kind::Tap && o.object == c.target.object;
                }));
                continue;
            }
            std::vector<const PlayerOffer*> drags;
            for (const auto& o : offers)
                if (o.kind == PlayerOffer::Kind::Drag) drags.push_back(&o);
            ASSERT_EQ(drags.size(), 1u);
            EXPECT_EQ(drags[0]->object, c.object);
            bool miss = next + 1 < commands.size() && commands[next + 1].kind == K::Drag &&
                        commands[next + 1].object == c.object;
            if (miss) continue;
            eng::Vec2 aim = c.target.point ? *c.target.point : h.world().find(c.target.object).position().xy();
            float off = std::hypot(drags[0]->target.x - aim.x, drags[0]->target.y - aim.y);
            EXPECT_LT(off, c.target.point ? 0.5f : 1e-4f);
        }
        player.apply(h.world(), h.pointer(), h.dt());
        h.step();
    }
    EXPECT_GT(checked, 0u);
}

// Every scene's play script, in the game's order, and the journey.
INSTANTIATE_TEST_SUITE_P(Levels, OffersByLevel, ::testing::ValuesIn(gametest::playScriptsInOrder()),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('/'));
                         });

}  // namespace
