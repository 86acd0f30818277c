// Seen where heard: level 1's strikes. Every clank of the strike's cue comes
// with the dust of its blow on the frame the tool meets the house, and every
// blow leaves the house more broken.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/interaction/ImpactEffect.h"
#include "soundgen/measures.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"
#include "tests/level1/Level1Fixture.h"

namespace level1test {
namespace {

// Seconds into "hamer" where the clank is heard: the first millisecond
// within 20 dB of the cue's peak, as the synthesiser's own test reads it.
double clankOnsetSeconds() {
    const auto samples =
        soundgen::renderRecipe(soundgen::loadRecipe(std::filesystem::path(SOUNDGEN_RECIPE_DIR) / "hamer.json"));
    const double threshold = soundgen::peakOf(samples) * std::pow(10.0, -20.0 / 20);
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) >= threshold) return std::floor(static_cast<double>(i) / 44.1) / 1000;
    return 0;
}

bool strikeDust(const eng::Event& e) {
    return e.type == eng::EventType::Particles && e.action == "play" &&
           (e.object == "ballDust" || e.object == "hammerDust");
}

// Each of the twelve clanks (the ball's three swings, the hammer's three
// blows in each of its three stages) has its dust within one frame of the
// clank's onset, counted from the frame the cue starts; and that is the frame
// the tool meets the house: the ball's swing reaches z=15, the hammer's z=0,
// in the frame whose step follows the swing.
TEST_F(Level1, EveryClankHasItsDustWithinAFrameOfTheClanksOnset) {
    const double onsetFrames = clankOnsetSeconds() / h.dt();
    playUntil("play11");
    std::vector<long> clanks, dust, contacts;
    for (const eng::Event& e : h.events()) {
        if (e.type == eng::EventType::Sound && e.object == "hamer" && e.action == "play") clanks.push_back(e.frame);
        if (strikeDust(e)) dust.push_back(e.frame);
        if (e.type == eng::EventType::Call && e.object == "scene1")
            for (const char* after : {"a2", "a4", "a6", "bb2", "b2", "b4", "bb7", "b7", "b9", "bb12", "b12", "b14"})
                if (e.name == after) contacts.push_back(e.frame);
    }
    ASSERT_EQ(clanks.size(), 12u);
    ASSERT_EQ(dust.size(), clanks.size()) << "one puff of dust a clank";
    for (size_t i = 0; i < clanks.size(); ++i) {
        SCOPED_TRACE("clank " + std::to_string(i + 1) + " at frame " + std::to_string(clanks[i]));
        const double heard = static_cast<double>(clanks[i]) + onsetFrames;
        EXPECT_LE(std::fabs(static_cast<double>(dust[i]) - heard), 1.0)
            << "dust at frame " << dust[i] << ", the clank heard at frame " << heard;
        EXPECT_EQ(dust[i], contacts[i]) << "on the frame the tool meets the house";
    }
}

// The hammer's crack trigger is on only in the frame of a blow: fixed on the
// house, carried over the drill's crack, resting, it breaks nothing.
TEST_F(Level1, TheHammersTriggerIsOnOnlyInTheFrameOfABlow) {
    playUntil("hammer1");
    const auto& strip = *obj("hammerHit").get<eng::Collider>();
    int on = 0, frames = 0;
    for (; !called("move2"); ++frames, h.step())
        if (strip.enabled()) ++on;
    EXPECT_EQ(on, 3) << "three blows in " << frames << " frames";
    EXPECT_FALSE(strip.enabled());
}

// Every blow shows one more piece of damage, in order: the ball's three on
// the left wall and the roof, three round each of the hammer's cracks; at
// the end all of them are there, with the four cracks, on a house about to
// fall.
TEST_F(Level1, EveryBlowLeavesTheHouseMoreBroken) {
    const auto& ball = *obj("ball").get<game::ImpactEffect>();
    const auto& hammer = *obj("hammer").get<game::ImpactEffect>();
    ASSERT_EQ(ball.damage.size(), 3u);
    ASSERT_EQ(hammer.damage.size(), 9u);
    auto shown = [&](const game::ImpactEffect& tool) {
        int n = 0;
        for (const std::string& d : tool.damage) n += alpha(d) == 1 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(ball) + shown(hammer), 0);
    playUntil("move1");
    EXPECT_EQ(shown(ball), 3);
    for (const char* stage : {"move2", "move3", "hammer44"}) {
        SCOPED_TRACE(stage);
        const int before = shown(hammer);
        playUntil(stage);
        EXPECT_EQ(shown(hammer), before + 3);
        for (int i = 0; i < shown(hammer); ++i) EXPECT_EQ(alpha(hammer.damage[static_cast<size_t>(i)]), 1);
    }
    playUntil("play11");
    for (const char* c : {"c1", "c2", "c3", "c4"}) EXPECT_EQ(alpha(c), 1) << c;
    EXPECT_EQ(shown(hammer), 9);
}

}  // namespace
}  // namespace level1test
