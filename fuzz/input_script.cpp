// The input-script reader: a refused script names its line in one clear
// line; an accepted one is played, for at most ten seconds of game time,
// into a small scene without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/automation/InputScript.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = eng::parseInputScript(text, "fuzz.input", error);
    if (!script) {
        fuzzcheck::clearRefusal(error, "fuzz.input:");
        return 0;
    }
    eng::Harness h;
    h.load([](eng::World& w) {
        eng::Object& cam = w.create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<eng::Camera>();
        const std::pair<const char*, eng::Vec3> objects[] = {
            {"btn1", {-2, 1, 0}}, {"hammer", {0, -1, 0}}, {"house", {3, 1, 0}}};
        for (const auto& [name, at] : objects) {
            eng::Object& o = w.create(name);
            o.setPosition(at);
            o.add<eng::Collider>();
        }
    });
    eng::InputPlayer player(std::move(*script));
    for (int frame = 0; frame < 600 && !player.finished(); ++frame) {
        player.apply(h.world(), h.pointer(), h.dt());
        h.step();
    }
    return 0;
}
