/*
 * Checks the easing curves by value, by shape and by name. A table pins single points of the
 * curves, while loops over the indices from 0 to kEaseCount - 1 put the curves through shared
 * rules: their values at both ends, the centre of the in-out ones, and the way from a name back to
 * its curve. The name lookup yields an optional, so an unknown name is an empty result and not an
 * exception.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/tween/Ease.h"

using eng::Ease;

namespace {

// At fraction t of its run, curve e has the given value: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75.
struct Known {
    Ease e;
    float t;
    float value;
};

// Published values of the Penner curves (back overshoot 1.70158, elastic
// period 0.3 and amplitude 1).
// clang-format off
const Known kKnown[] = {
    {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::Linear, 0.3f, 0.3f},           {Ease::Spring, 0.5f, 1.0510158f},
    {Ease::Spring, 0.25f, 0.6633367f},    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::OutElastic, 0.1f, 1.25f}, {Ease::InOutElastic, 0.25f, -0.0078125f},
    {Ease::Punch, 0.5f, -0.0270633f},
};
// clang-format on

bool isInOut(Ease e) { return eng::easeName(e).substr(0, 9) == "easeInOut"; }

}  // namespace

TEST(Ease, MatchesPublishedValues) {
    for (const Known& k : kKnown)
        EXPECT_NEAR(eng::ease(k.e, k.t), k.value, 1e-5f) << eng::easeName(k.e) << " at " << k.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneButPunchReturnsToZero) {
    // The cast below needs the enum values to run from 0 without gaps; a curve added at the end is
    // covered once kEaseCount counts it.
    for (int i = 0; i < eng::kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(eng::ease(e, 0), 0, 1e-6f) << eng::easeName(e);
        EXPECT_NEAR(eng::ease(e, 1), e == Ease::Punch ? 0 : 1, 1e-6f) << eng::easeName(e);
        // An in-out curve joins its two halves in the middle, so both have to meet at 0.5 there.
        if (isInOut(e)) {
            EXPECT_NEAR(eng::ease(e, 0.5f), 0.5f, 1e-5f) << eng::easeName(e) << " is not centred";
        }
    }
}

// Each ease-out curve is its ease-in curve turned about the centre; a typo in
// one of a pair breaks this at some point along the way.
TEST(Ease, OutCurvesMirrorTheirInCurves) {
    // clang-format off
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},   {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint}, {Ease::InSine, Ease::OutSine},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBounce, Ease::OutBounce}, {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic},
    };
    // clang-format on
    for (auto [in, out] : pairs)
        for (int k = 0; k < 10; ++k) {
            // The points 0.05, 0.15 and so on up to 0.95 lie evenly about the centre, so 1 - t
            // falls on them too. For the quadratic pair at 0.05 both sides give 1 - 0.95 * 0.95 =
            // 0.0975.
            const float t = 0.05f + 0.1f * static_cast<float>(k);
            EXPECT_NEAR(eng::ease(out, t), 1 - eng::ease(in, 1 - t), 1e-5f) << eng::easeName(out) << " at " << t;
        }
}

// The comparison is exact: -0.5 gives the start value 0 and 1.5 the end value 1, with nothing
// extrapolated.
TEST(Ease, FractionsOutsideTheRunAreHeldAtTheEnds) {
    EXPECT_EQ(eng::ease(Ease::OutBounce, -0.5f), 0);
    EXPECT_EQ(eng::ease(Ease::OutBounce, 1.5f), 1);
}

TEST(Ease, NamesAsTheGameWritesThem) {
    EXPECT_EQ(eng::easeByName("easeOutBounce"), Ease::OutBounce);
    EXPECT_EQ(eng::easeByName("linear"), Ease::Linear);
    EXPECT_EQ(eng::easeByName("EASEINOUTELASTIC"), Ease::InOutElastic);
    EXPECT_EQ(eng::easeByName("easeoutexpo"), Ease::OutExpo);
    EXPECT_EQ(eng::easeByName("Punch"), Ease::Punch);
    EXPECT_EQ(eng::easeByName("easeInQuad"), Ease::InQuad);
    // easeName gives one fixed spelling, whatever case the curve was looked up in.
    EXPECT_EQ(eng::easeName(Ease::OutSine), "easeOutSine");
    EXPECT_EQ(eng::easeName(Ease::Spring), "spring");
}

// The whole name has to match: a missing last letter, a trailing space, a longer name or one
// without its prefix finds nothing.
TEST(Ease, UnknownNamesAreRejected) {
    for (const char* name : {"", "easeOutBounc", "easeOutBounce ", "bounce", "easeOutQuadratic"})
        EXPECT_FALSE(eng::easeByName(name).has_value()) << '"' << name << '"';
}

TEST(Ease, AllCurvesRoundTripByNameInAnyCase) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        std::string name(eng::easeName(e));
        EXPECT_EQ(eng::easeByName(name), e) << name;
        // toupper is undefined for negative values other than EOF, hence the step through unsigned
        // char.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(eng::easeByName(name), e) << name;
    }
}
