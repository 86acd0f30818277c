// Level 1's crack zones: each tool breaks the zones where it strikes, and each
// zone starts its own crack particles once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "tests/level1/Level1Fixture.h"

namespace level1test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

std::vector<std::string> names(const char* prefix, std::initializer_list<int> numbers) {
    std::vector<std::string> r;
    for (int n : numbers) r.push_back(prefix + std::to_string(n));
    return r;
}

// Which zones break, and which particles start, up to each of these steps:
// the hammer's at its first blow on each crack (the step that lifts it again
// runs in the frame the head lands), none as it is only fixed there.
struct StrikeCase {
    const char* until;
    std::vector<std::string> zones;
    std::vector<std::string> particles;
};

TEST_F(Level1, EachToolBreaksTheZonesWhereItStrikesAndStartsTheirParticles) {
    const StrikeCase cases[] = {
        {"a2", names("crack", {1, 2, 3}), names("crackParticle", {1, 2, 3, 4, 5, 6})},  // the ball's first blow
        {"hammer1", {}, {}},                                                            // fixed on c1, silent
        {"bb2", names("crack", {4, 5}), names("crackParticle", {7, 8, 9})},             // its first blow on c1
        {"bb7", names("crack", {6, 7}), names("crackParticle", {10, 11, 12, 13, 14})},  // on c2
        {"bb12", names("crack", {8, 9}), names("crackParticle", {15, 16})},             // on c3
        {"bomb", {}, {}},                                                               // the hammer leaves
        {"move4", names("crack", {10, 11}), names("crackParticle", {17, 18, 19, 20})},  // the drill on c4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.until);
        h.clearEvents();
        playUntil(c.until);
        h.step();  // broken zones are gone at the end of their frame
        std::vector<std::string> broken;
        for (const auto& l : h.logLines())
            if (l.starts_with("Trigger crack")) broken.push_back(l.substr(8));
        EXPECT_THAT(broken, UnorderedElementsAreArray(c.zones));
        for (const auto& z : c.zones) EXPECT_EQ(w.tryFind(z), nullptr) << z;
        std::vector<std::string> started;
        for (const auto& p : particlesPlayed())
            if (p.starts_with("crackParticle")) started.push_back(p);
        EXPECT_THAT(started, UnorderedElementsAreArray(c.particles));
    }
}

TEST_F(Level1, AZoneLogsItsTriggerAndItsOwnLinesInTableOrder) {
    playUntil("a2");
    std::vector<std::string> crack1, crack2;
    std::vector<std::string>* row = nullptr;
    for (const auto& e : h.events()) {
        // A row runs from its zone's trigger line to the next trigger line.
        if (e.type == eng::EventType::Log && e.name.starts_with("Trigger "))
            row = e.name == "Trigger crack1" ? &crack1 : e.name == "Trigger crack2" ? &crack2 : nullptr;
        if (!row) continue;
        if (e.type == eng::EventType::Log) row->push_back(e.name);
        if (e.type == eng::EventType::Particles) row->push_back(e.object);
    }
    EXPECT_THAT(crack1, ElementsAre("Trigger crack1", "crack1*******", "crackParticle1", "crackParticle2"));
    EXPECT_THAT(crack2, ElementsAre("Trigger crack2", "crackParticle3", "crack2", "crackParticle4", "crackParticle5"));
    const auto lines = h.logLines();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].starts_with("Trigger crack")) {
            EXPECT_EQ(lines[i - 1], "Trigger ball") << lines[i];
        }
    }
}

TEST_F(Level1, AParticleSystemAlreadyPlayingIsNotRestartedByItsZone) {
    auto& dust = *obj("crackParticle1").get<eng::ParticleSystem>();
    dust.looping = true;  // it keeps playing until the ball comes
    dust.play();
    h.clearEvents();
    playUntil("a2");
    EXPECT_THAT(h.logLines(), ::testing::Contains("crack1*******"));
    const auto started = particlesPlayed();
    EXPECT_EQ(std::count(started.begin(), started.end(), "crackParticle1"), 0);
    EXPECT_EQ(std::count(started.begin(), started.end(), "crackParticle2"), 1);
}

// Whatever enters a tool's trigger is broken, whatever its name; only what
// is on the crack zones' layer can enter.
TEST_F(Level1, AnythingElseThatEntersATriggerIsBrokenToo) {
    h.step();
    for (const char* layer : {"crack", "default"}) {
        eng::Object& stray = w.create(std::string("stray ") + layer);
        stray.setPosition(pos("drill"));
        auto& box = stray.add<eng::Collider>();
        box.size = {0.3f, 0.3f, 0.2f};
        box.layer = layer;
    }
    h.step(2);
    EXPECT_THAT(h.logLines(), ElementsAre("Trigger drill", "Trigger stray crack"));
    EXPECT_EQ(w.tryFind("stray crack"), nullptr);
    EXPECT_NE(w.tryFind("stray default"), nullptr);
    EXPECT_THAT(particlesPlayed(), IsEmpty());
}

}  // namespace
}  // namespace level1test
