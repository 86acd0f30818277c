/*
 * Loads the fixture 02-good.json, builds it in a headless world and compares the resulting
 * objects, components and behaviour fields with fixed values. The GoodScene fixture repeats this
 * for each of its tests, so they all start from a fresh world one step old and may change it
 * freely. The last test instead loads one builder twice into the same world, to show what a second
 * load replaces and what it keeps. The values expected here mirror the fixture file, so the two
 * have to change together.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneFile.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "probe.h"

using namespace eng;
using contenttest::Marker;
using contenttest::Mood;
using contenttest::Probe;
using ::testing::ElementsAre;

namespace {

// Allows 1e-4 per axis, because positions and angles can pick up rounding errors on their way
// through parents and rotations.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The good fixture scene, built in a headless world as build index 2.
class GoodScene : public ::testing::Test {
protected:
    // A refused file raises SceneError out of load and fails the test at once. A wrong build index
    // is a fatal failure in SetUp, which keeps the test body from running.
    void SetUp() override {
        SceneFile file = SceneFile::load(contenttest::fixture("scenes/02-good.json"), contenttest::testTypes());
        ASSERT_EQ(file.buildIndex(), 2);
        h.load(file.builder(), 2);
        h.step();
    }
    Object& find(const std::string& name) { return h.world().find(name); }
    // Walks all objects, inactive ones included, which a lookup by name in the world skips. Gives
    // null when nothing matches, and the last match when a name occurs twice.
    Object* anyNamed(const std::string& name) {
        Object* found = nullptr;
        h.world().forEachObject([&](Object& o) {
            if (o.name() == name) found = &o;
        });
        return found;
    }

    Harness h;
};

TEST_F(GoodScene, CreatesIncludedObjectsFirstThenTheFilesOwnInFileOrder) {
    // The list holds inactive objects too, which is why "hidden" is in it.
    std::vector<std::string> names;
    h.world().forEachObject([&](Object& o) { names.push_back(o.name()); });
    // cues.json comes once although next.json includes it too; the scene has a camera, so no "Main Camera".
    EXPECT_THAT(names, ElementsAre("click", "tasksound", "next", "scene2", "ttyre", "truck", "hidden", "spark", "bird",
                                   "cam", "privacy"));
    EXPECT_TRUE(h.faults().empty());
}

TEST_F(GoodScene, PlacesChildrenByTheirLocalValuesUnderParentsWrittenLater) {
    Object& truck = find("truck");
    Object& tyre = find("ttyre");
    ASSERT_EQ(tyre.parent(), &truck);
    // The local values stay as written, and the world position checked next follows from them: 9 +
    // 2 * -0.8 = 7.4 and -1.9 + 2 * -0.5 = -2.9.
    expectNear(tyre.localPosition(), {-0.8f, -0.5f, 0});
    // The truck is scaled by 2 and stands at (9, -1.9, 1).
    expectNear(tyre.position(), {7.4f, -2.9f, 1});
    expectNear(tyre.localEulerAngles(), {0, 0, 90});
    expectNear(tyre.localScale(), {0.5f, 0.5f, 0.5f});
    expectNear(truck.localScale(), {2, 2, 1});
    // This object is inactive, so find would not return it.
    expectNear(anyNamed("hidden")->localEulerAngles(), {0, 180, 0});
    EXPECT_EQ(find("next").parent(), &find("scene2"));  // an include's object under one of the file's
}

TEST_F(GoodScene, SetsEveryComponentAsWritten) {
    const Sprite& tyre = *find("ttyre").get<Sprite>();
    EXPECT_EQ(tyre.frame, "common/tyre");
    EXPECT_EQ(tyre.order, 11);
    EXPECT_EQ(tyre.color, (Color{1, 1, 1, 0}));
    EXPECT_TRUE(tyre.flipX);
    const Sprite& truck = *find("truck").get<Sprite>();
    EXPECT_EQ(truck.size, (Vec2{3, 1.5f}));
    EXPECT_TRUE(truck.tiled);

    const Collider& box = *find("truck").get<Collider>();
    expectNear(box.size, {3, 1.5f, 0.2f});  // [w, h] keeps the standard depth
    expectNear(box.center, {0, 0.2f, 0});
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.layer, "bed");
    // Fatal, since the list is dereferenced next. An unset list means that every layer is met, so
    // it must stay distinct from a written one; the second collider below covers the unset case.
    ASSERT_TRUE(box.meets);
    EXPECT_THAT(*box.meets, ElementsAre("load", "default"));
    const Collider& deep = *anyNamed("hidden")->get<Collider>();
    expectNear(deep.size, {1, 1, 2});
    EXPECT_FALSE(deep.enabled());
    EXPECT_EQ(deep.layer, "load");
    EXPECT_FALSE(deep.meets) << "meets every layer";

    const AudioSource& click = *find("click").get<AudioSource>();
    EXPECT_EQ(click.clip, "click");
    EXPECT_FLOAT_EQ(click.volume, 0.8f);
    EXPECT_FALSE(click.loop);
    const AudioSource& task = *find("tasksound").get<AudioSource>();
    EXPECT_TRUE(task.loop);
    EXPECT_TRUE(task.playOnAwake);

    const ParticleSystem& p = *find("spark").get<ParticleSystem>();
    EXPECT_EQ(p.frame, "fx/star");
    EXPECT_FLOAT_EQ(p.duration, 2);
    EXPECT_TRUE(p.looping);
    EXPECT_TRUE(p.playOnAwake);
    EXPECT_EQ(p.burst, 5);
    EXPECT_FLOAT_EQ(p.rate, 2.5f);
    EXPECT_FLOAT_EQ(p.lifetime, 0.5f);
    EXPECT_FLOAT_EQ(p.speed, 1);
    EXPECT_FLOAT_EQ(p.spread, 45);
    EXPECT_FLOAT_EQ(p.direction, 0);
    EXPECT_FLOAT_EQ(p.gravity, 0);
    EXPECT_FLOAT_EQ(p.startSize, 0.5f);
    EXPECT_FLOAT_EQ(p.endSize, 0.1f);
    EXPECT_EQ(p.startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(p.endColor, (Color{0, 0, 1, 0}));
    EXPECT_EQ(p.order, 120);
    EXPECT_EQ(p.maxParticles, 50);

    const Animator& a = *find("bird").get<Animator>();
    // Fatal, because both clips are indexed below.
    ASSERT_EQ(a.clips.size(), 2u);
    EXPECT_EQ(a.clips[0].name, "fly");
    EXPECT_THAT(a.clips[0].frames, ElementsAre("level2/bird1", "level2/bird2"));
    EXPECT_FLOAT_EQ(a.clips[0].fps, 8);
    EXPECT_TRUE(a.clips[0].loop);
    EXPECT_FLOAT_EQ(a.clips[1].fps, 10);  // the standard rate when none is written
    EXPECT_FALSE(a.clips[1].loop);
    EXPECT_TRUE(a.playOnStart);

    Object& cam = find("cam");
    EXPECT_FLOAT_EQ(cam.get<Camera>()->orthoSize, 4);
    // Compares addresses: the camera from the file must itself be the main one, not some other
    // camera with equal settings.
    EXPECT_EQ(eng::mainCamera(h.world()), cam.get<Camera>());
    expectNear(cam.position(), {0, 0, -10});  // a camera without a depth stands in front of the sprites

    const UiButton& b = *find("privacy").get<UiButton>();
    // The target is resolved to the object itself, while the method stays a name; "ping" is one
    // that Probe binds.
    EXPECT_EQ(b.target, &find("scene2"));
    EXPECT_EQ(b.method, "ping");
    EXPECT_EQ(b.size, (Vec2{2, 0.5f}));
    EXPECT_FALSE(b.interactable);
    const Text& t = *find("privacy").get<Text>();
    EXPECT_EQ(t.text, "Privacy");
    EXPECT_FLOAT_EQ(t.size, 0.3f);
    EXPECT_EQ(t.color, (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(t.wrapWidth, 4);
    EXPECT_EQ(t.align, TextAlign::Left);
    EXPECT_EQ(t.order, 210);
    EXPECT_FLOAT_EQ(t.viewHeight, 2);
    EXPECT_TRUE(t.bold);
}

TEST_F(GoodScene, SetsBehaviourFieldsOfEveryKindBeforeTheWorldWakesThem) {
    Object& scene = find("scene2");
    const Probe& p = *scene.get<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hello");
    expectNear(p.offset, {1, 2, 0});
    EXPECT_EQ(p.tint, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(p.target, &find("truck"));
    // An entry can be null and still keeps its place in the list, so a behaviour that walks such a
    // list has to expect null.
    EXPECT_THAT(p.targets, ElementsAre(&find("ttyre"), &find("click"), nullptr));
    EXPECT_THAT(p.words, ElementsAre("a", "b"));
    // Probe::bind pairs the word "busy" with this value. Calm is the default, so the check cannot
    // pass on an untouched field.
    EXPECT_EQ(p.mood, Mood::Busy);
    // The truck is written after scene2, yet the field was set when scene2 woke.
    EXPECT_EQ(p.targetAtAwake, "truck");
    EXPECT_EQ(find("next").get<Probe>()->target, &find("click"));  // a reference from one include into another

    // Marker and Probe sit on the same object, one off and one on, so the enabled state belongs to
    // the single behaviour and not to the object.
    const Marker& m = *scene.get<Marker>();
    EXPECT_FALSE(m.enabled());
    EXPECT_TRUE(scene.get<Probe>()->enabled());
}

TEST_F(GoodScene, InactiveObjectsAreNotFoundAndKeptObjectsSurviveTheNextLoad) {
    // A null here could also mean that the object was never built, so the next checks confirm that
    // it exists and is merely inactive.
    EXPECT_EQ(h.world().tryFind("hidden"), nullptr);
    ASSERT_NE(anyNamed("hidden"), nullptr);
    EXPECT_FALSE(anyNamed("hidden")->activeSelf());

    // The address is held across the load below. Finding the same address afterwards shows that
    // the truck itself was carried over and not rebuilt.
    Object* truck = &find("truck");
    h.load([](World& w) { w.create("other"); }, 3);
    h.step();
    EXPECT_EQ(h.world().tryFind("truck"), truck);
    ASSERT_NE(h.world().tryFind("ttyre"), nullptr);  // a child goes with its kept parent
    EXPECT_EQ(h.world().tryFind("ttyre")->parent(), truck);
    // Objects that are neither kept nor below a kept parent go away with their scene.
    EXPECT_EQ(h.world().tryFind("scene2"), nullptr);
    EXPECT_EQ(h.world().tryFind("click"), nullptr);
}

TEST(SceneBuilder, BuildsTheSameSceneAgainOnEveryLoad) {
    // The file is loaded once and the builder used twice, so building must not use up or alter
    // what the builder holds.
    SceneBuilder builder = loadSceneFile(contenttest::fixture("scenes/02-good.json"), contenttest::testTypes());
    Harness h;
    h.load(builder, 2);
    // Marks the first build. If its objects survived the second load, or the builder shared state
    // with them, the count read at the end would be 99 and not the file's 7.
    h.world().find("scene2").get<Probe>()->count = 99;
    Object* keptTruck = &h.world().find("truck");
    // From here two trucks exist, the kept one and a new one with the same name.
    h.load(builder, 2);
    h.step();
    // Everything but the kept truck is new, with the file's values; the new
    // scene's reference names its own truck, not the one kept from before.
    const Probe& p = *h.world().find("scene2").get<Probe>();
    EXPECT_EQ(p.count, 7);
    // Fatal, because the target is dereferenced next. The name alone cannot tell the trucks apart,
    // so the address is compared as well: a reference looked up by name across the whole world
    // could land on the old truck.
    ASSERT_NE(p.target, nullptr);
    EXPECT_EQ(p.target->name(), "truck");
    EXPECT_NE(p.target, keptTruck);
    EXPECT_TRUE(h.faults().empty());
}

}  // namespace
