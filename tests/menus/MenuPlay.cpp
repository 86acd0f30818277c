/*
 * Answers questions about a running game from its live objects and its event list, and sets up
 * scenes for the menu tests to start from. The queries store nothing, so each answer holds for the
 * moment it is asked. The searches for a frame go through the events in list order and stop at the
 * first match.
 */
#include "tests/menus/MenuPlay.h"

#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "game/framework/SprelButton.h"

namespace menutest {

eng::Vec3 Look::at(std::string_view name) const { return h.world().find(name).position(); }

bool Look::buttonOn(std::string_view name) const {
    return h.world().find(name).require<game::SprelButton>("sprite button").enabled();
}

bool Look::privacyOn() const {
    return h.world().find("PrivacyPolicies").require<eng::UiButton>("UI button").interactable;
}

bool Look::isUp(std::string_view name) const { return h.world().tryFind(name) != nullptr; }

int Look::alive(std::string_view name) const {
    int n = 0;
    h.world().forEachObject([&](eng::Object& o) { n += o.name() == name; });
    return n;
}

long Look::frameOf(eng::EventType type, std::string_view what, long from) const {
    for (const auto& e : h.events()) {
        if (e.type != type || e.frame < from) continue;
        // A call is matched together with its object, so home1 on scene10 is found as
        // "scene10.home1"; other types match on the bare name.
        std::string name = e.type == eng::EventType::Call ? e.object + "." + e.name : e.name;
        if (name == what) return e.frame;
    }
    return -1;
}

long Look::firstLoadOf(int index, long from) const {
    for (const auto& e : h.events())
        if (e.type == eng::EventType::Load && e.index == index && e.frame >= from) return e.frame;
    return -1;
}

long Look::frame() const { return h.world().time().frame; }

int Look::adShows() const {
    int n = 0;
    for (const auto& e : h.events())
        n += e.type == eng::EventType::Ad && (e.name == "interstitial.show" || e.name == "video.show");
    return n;
}

namespace {

// The house root that level 8 builds and keeps alive: a stand-in made by an
// earlier scene (build index 9 here) that marks it to survive loads, placed
// out of view as level 9 leaves it.
void buildKeptHouse(eng::World& world) {
    eng::Object& house = world.create("zorbel");
    house.setPosition({0, -20, 0});
    world.create("walls", &house);
    // Without this the house would not outlast the load of scene 10.
    house.keepAlive();
}

}  // namespace

void enterFinale(gametest::GameHarness& h) {
    h.launch(0);
    // Builds scene 9 with buildKeptHouse; the house must exist before 10 loads, since the finale
    // moves it back into view.
    h.load(buildKeptHouse, 9);
    h.load(10);
}

void stubLevel1(gametest::GameHarness& h) {
    h.world().registerScene(1, [](eng::World& w) { w.create("level1"); });
}

}  // namespace menutest
