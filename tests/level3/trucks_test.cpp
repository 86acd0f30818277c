#include <gmock/gmock.h>

#include "engine/core/Object.h"
#include "engine/platform/headless/Harness.h"
#include "game/interaction/TwinWheel.h"
#include "tests/level3/Level3Play.h"

namespace level3test {
namespace {

using ::testing::HasSubstr;

// What each tap on "btn1" calls: its truck, rolling wheel, twin wheel, load and
// lane.
struct TruckCase {
    int tap;
    const char* truck;
    const char* tyre;
    const char* twin;
    const char* load;
    const char* otherLoad;
    float laneY;
};

const TruckCase kTrucks[] = {
    {1, "truck1", "tyre1", "wheel1", "md1", "md2", 0.16f},
    {2, "truck2", "tyre", "wheel2", "md2", "md1", -0.74f},
};

void PrintTo(const TruckCase& c, std::ostream* os) { *os << c.truck; }

class TruckRun : public Level3, public ::testing::WithParamInterface<TruckCase> {};

// The truck backs in to the trolley in kDrive seconds with its wheels rolling
// backwards, takes its load there and drives off forwards to where it waited,
// in as long; its engine runs from the tap until it has gone.
TEST_P(TruckRun, BacksInLoadsAndDrivesOff) {
    const TruckCase& c = GetParam();
    h.stepSeconds(1.2);
    for (int earlier = 1; earlier < c.tap; ++earlier) haulOneTruck();
    h.clearEvents();

    tapAndSettle("btn1");
    ASSERT_EQ(callsOf("hit"), 1);
    EXPECT_EQ(counter2(), c.tap);
    EXPECT_EQ(h.played(), Lines({"click", "trucksound"}));

    float z0 = angle(c.tyre);
    h.step();
    EXPECT_NEAR(turn(z0, angle(c.tyre)), 6.0f, 0.1f) << "rolls backwards (counter-clockwise) at 360 degrees/s";
    EXPECT_NEAR(turn(angle(c.tyre), angle(c.twin)), 0.0f, 6.1f) << "both wheels roll together";

    // Half-way in: linear, on its lane.
    h.stepSeconds(kDrive / 2 - (h.world().time().time - timeOfCall("hit")));
    EXPECT_NEAR(pos(c.truck).x, (kWaitX + -1.34f) / 2, 0.1f);
    EXPECT_NEAR(pos(c.truck).y, c.laneY, 1e-4);
    EXPECT_EQ(alpha(c.load), 0.0f) << "the bed is empty on the way in";

    ASSERT_TRUE(runUntilCalled("step1"));
    EXPECT_NEAR(timeOfCall("step1") - timeOfCall("hit"), kDrive, 0.02);
    EXPECT_NEAR(pos(c.truck).x, -1.34f, 1e-4) << "at the trolley";
    EXPECT_EQ(alpha(c.load), 1.0f) << "loaded at the trolley";

    z0 = angle(c.tyre);
    h.step();
    EXPECT_NEAR(turn(z0, angle(c.tyre)), -6.0f, 0.1f) << "rolls forwards (clockwise) on the way out";

    ASSERT_TRUE(runUntilCalled("step2"));
    EXPECT_NEAR(timeOfCall("step2") - timeOfCall("step1"), kDrive, 0.02);
    EXPECT_NEAR(pos(c.truck).x, kWaitX, 1e-4) << "beyond the widest view, on the right";
    EXPECT_NEAR(pos(c.truck).y, c.laneY, 1e-4);
    EXPECT_EQ(alpha(c.load), 1.0f);
    EXPECT_EQ(alpha(c.otherLoad), c.tap == 2 ? 1.0f : 0.0f) << "the other truck's load is its own";
    auto engine = h.eventsOf(eng::EventType::Sound);
    ASSERT_FALSE(engine.empty());
    EXPECT_EQ(engine.back().object, "trucksound");
    EXPECT_EQ(engine.back().action, "stop");
    EXPECT_NEAR(engine.back().t, timeOfCall("step2"), 1e-6) << "the engine stops once the truck has gone";

    h.stepSeconds(2);
    z0 = angle(c.tyre);
    h.step();
    EXPECT_NEAR(turn(z0, angle(c.tyre)), -6.0f, 0.1f) << "nothing stops the wheel after the truck has gone";
    EXPECT_THAT(h.faults(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachTap, TruckRun, ::testing::ValuesIn(kTrucks),
                         [](const auto& info) { return std::string(info.param.truck); });

// A twin wheel without a wheel to follow is a scene fault that names the
// class, the object and the field, logged once; the game goes on.
TEST(TwinWheel, WithoutALeaderItReportsTheObjectAndField) {
    eng::Harness h;
    h.load([](eng::World& w) { w.create("wheel").add<game::TwinWheel>(); });
    h.step(3);
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_THAT(h.faults()[0], HasSubstr("TwinWheel on \"wheel\""));
    EXPECT_THAT(h.faults()[0], HasSubstr("\"leader\""));
}

}  // namespace
}  // namespace level3test
