#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "tests/support/GameHarness.h"

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

namespace {

std::vector<eng::Collider*> collidersOf(eng::World& w) {
    std::vector<eng::Collider*> r;
    w.forEachObject([&](eng::Object& o) {
        for (const auto& c : o.components())
            if (auto* box = dynamic_cast<eng::Collider*>(c.get())) r.push_back(box);
    });
    return r;
}

// A bare zone: a collider with nothing else on its object and nothing under it.
bool bareZone(const eng::Object& o) { return o.components().size() == 1 && o.children().empty(); }

// Each trigger of the scene, by its object's name, and the names of the
// objects whose colliders it can meet.
std::map<std::string, std::vector<std::string>> whatTriggersMeet(eng::World& w) {
    std::map<std::string, std::vector<std::string>> r;
    const auto all = collidersOf(w);
    for (const eng::Collider* t : all) {
        if (!t->isTrigger) continue;
        auto& met = r[t->object().name()];
        for (const eng::Collider* c : all)
            if (&c->object() != &t->object() && eng::meetEachOther(*t, *c)) met.push_back(c->object().name());
    }
    return r;
}

}  // namespace

// A trigger breaks what enters it (level 1's crack trigger destroys it), so
// no trigger of any scene may meet what the scene needs: each one lists the
// layers it meets (a trigger that meets every layer meets whatever a drag or
// a button brings), and what it can meet is a bare zone, never a button, a
// piece, a tool or another trigger. Looked at once every scene's start-ups
// have run, when the sprite buttons have added the colliders they lack.
TEST(SceneContracts, TriggersMeetNothingButBareZones) {
    gametest::GameHarness h;
    for (int index = 0; index <= 10; ++index) {
        if (!h.world().hasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        h.load(index);
        h.step();
        for (const eng::Collider* t : collidersOf(h.world())) {
            if (t->isTrigger) {
                EXPECT_TRUE(t->meets) << t->object().name() << " meets every layer";
            }
        }
        for (const auto& [trigger, met] : whatTriggersMeet(h.world()))
            for (const auto& name : met) EXPECT_TRUE(bareZone(h.world().find(name))) << trigger << " can meet " << name;
    }
}

// Level 1's three tools' triggers (round the ball, under the hammer's face,
// the drill) meet the eleven crack zones and nothing else.
TEST(SceneContracts, Level1sToolTriggersMeetTheCrackZonesOnly) {
    gametest::GameHarness h;
    h.load(1);
    h.step();
    std::vector<std::string> zones;
    for (int i = 1; i <= 11; ++i) zones.push_back("crack" + std::to_string(i));
    const auto meets = whatTriggersMeet(h.world());
    std::vector<std::string> triggers;
    for (const auto& [trigger, met] : meets) {
        triggers.push_back(trigger);
        EXPECT_THAT(met, UnorderedElementsAreArray(zones)) << trigger;
    }
    EXPECT_THAT(triggers, ElementsAreArray({"ball", "drill", "hammerHit"})) << "in name order";
}
