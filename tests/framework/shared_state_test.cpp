/*
 * Checks the state that outlasts a single scene: the GameManager record, the music object kept by
 * BgSoundController and the shared SoundController. Each is reached through a static accessor that
 * takes the world. The tests load one scene after another and compare addresses, object ids or
 * stored values, which shows whether the same instance was carried over. Sound behaviour is read
 * from the harness's event list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fault.h"
#include "engine/platform/headless/Harness.h"
#include "game/framework/BgSoundController.h"
#include "game/framework/GameManager.h"
#include "game/framework/SoundController.h"

using game::GameManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Creates nothing, so an object found after this scene is loaded must have been kept from an
// earlier one.
void emptyScene(eng::World&) {}

// Counts the objects of a name, because a lookup by name yields a single object and would hide a
// duplicate.
int objectsNamed(const eng::World& w, const std::string& name) {
    int n = 0;
    w.forEachObject([&](const eng::Object& o) { n += o.name() == name; });
    return n;
}

TEST(ProgressRecord, FirstAccessMakesTheDefaults) {
    eng::Harness h;
    const GameManager& gm = GameManager::Instance(h.world());
    EXPECT_EQ(gm.i_TruckColorNo, 3);
    EXPECT_EQ(gm.selected, 1);
    EXPECT_EQ(gm.s_DialogObjectName, "");
    EXPECT_EQ(gm.i_TruckNo, 1);
    EXPECT_EQ(gm.i_SelectedCar, 1);
    EXPECT_EQ(gm.i_SelectedColor, 1);
    EXPECT_EQ(gm.i_SelectedTyre, 1);
    EXPECT_EQ(gm.i_SelectedSticker, 0);
    EXPECT_EQ(gm.counter, 0);
    EXPECT_FALSE(gm.b_ExitDialogEnable);
    EXPECT_FALSE(gm.p1 || gm.p5 || gm.p19 || gm.p20);
    EXPECT_EQ(gm.v_LastPosition, (eng::Vec3{0, 0, 0}));
    // The hand is held as a reference that the world resolves; an unset one resolves to null.
    EXPECT_EQ(h.world().get(gm.HandObject), nullptr);
}

TEST(ProgressRecord, OneRecordKeepsItsValuesAcrossLoadsAndEachGameHasItsOwn) {
    eng::Harness h;
    h.load(emptyScene, 0);
    GameManager& gm = GameManager::Instance(h.world());
    gm.p3 = true;
    gm.counter = 2;
    gm.s_DialogObjectName = "exit";
    h.load(emptyScene, 5);
    h.step();
    // Loads scene 0 again by its number alone, using the builder given with the first load. The
    // reference gm is held across all three loads, and the address check confirms that it still
    // names the shared record.
    h.load(0);
    EXPECT_EQ(&GameManager::Instance(h.world()), &gm);
    EXPECT_TRUE(gm.p3);
    EXPECT_EQ(gm.counter, 2);
    EXPECT_EQ(gm.s_DialogObjectName, "exit");

    eng::Harness fresh;
    EXPECT_FALSE(GameManager::Instance(fresh.world()).p3);
}

// Runs on each load of scene 0, so coming back to that scene creates a second "bgsound" beside the
// kept one. The looping clip does not end by itself during the test.
void musicScene(eng::World& w) {
    auto& music = w.create("bgsound");
    auto& source = music.add<eng::AudioSource>();
    source.clip = "music";
    source.loop = true;
    music.add<game::BgSoundController>();
}

TEST(MusicKeeper, ReturningToTheMenuLeavesTheFirstMusicObjectAlone) {
    eng::Harness h;
    h.world().registerScene(0, musicScene);
    h.world().registerScene(10, emptyScene);
    h.load(0);
    h.step();
    eng::Object& music = h.world().find("bgsound");
    eng::ObjectId first = music.id();
    music.get<eng::AudioSource>()->play();  // as the menu's start-up does
    h.load(10);
    h.step();
    EXPECT_EQ(objectsNamed(h.world(), "bgsound"), 1);  // kept through the load
    h.load(0);
    // The duplicates are counted after a full frame. The id check that follows proves that the
    // survivor is the first object and not its replacement.
    h.step();
    EXPECT_EQ(objectsNamed(h.world(), "bgsound"), 1);
    EXPECT_EQ(h.world().find("bgsound").id(), first);
    EXPECT_TRUE(h.world().find("bgsound").get<eng::AudioSource>()->isPlaying());  // played on through both loads
    ASSERT_NE(game::BgSoundController::Instance(h.world()), nullptr);
    EXPECT_EQ(game::BgSoundController::Instance(h.world())->object().id(), first);
}

// Unlike the other two accessors, this one returns a pointer and creates nothing, so callers must
// expect null until a music object has started.
TEST(MusicKeeper, NoKeeperBeforeTheFirstMusicObject) {
    eng::Harness h;
    EXPECT_EQ(game::BgSoundController::Instance(h.world()), nullptr);
}

struct SoundControllerTest : ::testing::Test {
    SoundControllerTest() {
        h.load([](eng::World& w) { w.create("engine").add<eng::AudioSource>().clip = "engine"; }, 0);
        // The fixed length of 2 s decides when the cue ends: it still sounds after 30 frames and
        // has finished after 2 s more.
        h.audio().setClipLength("engine", 2);
        h.step();
    }
    // Keeps only the sound events, in order, so an ignored request shows up as a missing entry.
    std::vector<std::string> actions() const {
        std::vector<std::string> r;
        for (const auto& e : h.events())
            if (e.type == eng::EventType::Sound) r.push_back(e.action);
        return r;
    }
    eng::Harness h;
};

TEST_F(SoundControllerTest, SoundPlayingStartsASilentCueButDoesNotRestartAPlayingOne) {
    auto& sc = game::SoundController::Inst(h.world());
    sc.SoundPlaying("engine");
    h.step(30);
    sc.SoundPlaying("engine");
    EXPECT_THAT(actions(), ElementsAre("play"));
    h.stepSeconds(2);
    sc.SoundPlaying("engine");  // finished by now: plays again
    EXPECT_THAT(actions(), ElementsAre("play", "play"));
}

TEST_F(SoundControllerTest, SoundStopStopsOnlyAPlayingCue) {
    auto& sc = game::SoundController::Inst(h.world());
    sc.SoundStop("engine");
    EXPECT_THAT(actions(), IsEmpty());
    sc.SoundPlaying("engine");
    sc.SoundStop("engine");
    EXPECT_THAT(actions(), ElementsAre("play", "stop"));
    // A silent cue is simply left alone, but a name without an object is a fault. It reaches the
    // test as an exception because the call is made directly and not from within a script's step.
    EXPECT_THROW(sc.SoundStop("nothing"), eng::Fault);
}

TEST_F(SoundControllerTest, SharedInstanceIsMadeOnceAndOutlivesLoads) {
    auto* first = &game::SoundController::Inst(h.world());
    h.load(emptyScene, 1);
    h.step();
    EXPECT_EQ(&game::SoundController::Inst(h.world()), first);
}

}  // namespace
