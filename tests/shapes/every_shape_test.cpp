// Every scene as a child holds it, from a 4:3 tablet to a 21:9 phone: each
// play script (every scene's own, and the journey through the whole game)
// played at each shape of screen. In every frame the 16:9 stage is in view
// and nothing that waits off the stage shows; at every moment the script
// acts, everything offered to the player (the point a finger goes down on,
// the place a piece goes) is in view and clear of the banner's strip, and
// what the script taps or drags is among the offers, so that the game plays
// the same at every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ads/BannerStrip.h"
#include "engine/automation/InputScript.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "game/autoplay/PlayerOffers.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlayScripts.h"

namespace gametest {
void PrintTo(const PlayScript& p, std::ostream* os) { *os << p.file; }
}  // namespace gametest

namespace {

struct Shape {
    const char* name;
    eng::Vec2 screen;
};

const Shape kShapes[] = {
    {"4x3", {1024, 768}},  {"16x10", {1280, 800}},  {"16x9", {1280, 720}},
    {"18x9", {1440, 720}}, {"19_5x9", {1560, 720}}, {"21x9", {1680, 720}},
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

constexpr float kUnseen = 1.0f / 510;  // an alpha that rounds to nothing on screen

std::string rect(const eng::Rect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "x %.2f..%.2f, y %.2f..%.2f", static_cast<double>(r.x0), static_cast<double>(r.x1),
                  static_cast<double>(r.y0), static_cast<double>(r.y1));
    return s;
}

bool inside(const eng::Rect& outer, const eng::Rect& inner) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1;
}

// What the screen shows of a scene, frame by frame: the pictures wholly
// beside the stage that stand still there. What moves through the view
// beside the stage is arriving or leaving, as a 16:9 screen saw it too.
class Watcher {
public:
    explicit Watcher(const eng::World& world) : world_(world) {}

    // The complaints about this frame; each waiting picture is named once.
    std::vector<std::string> look() {
        std::vector<std::string> seen;
        const eng::Camera* camera = eng::mainCamera(world_);
        if (!camera) return seen;
        const eng::Rect view = camera->viewRect(), stage = camera->stageRect();
        if (!inside(view, stage)) seen.push_back("the stage (" + rect(stage) + ") is not in view (" + rect(view) + ")");
        std::map<std::pair<uint32_t, uint32_t>, eng::Vec3> now;
        world_.forEachObject([&](const eng::Object& o) {
            const auto* sprite = o.get<eng::Sprite>();
            if (!o.activeInHierarchy() || !sprite || !sprite->enabled() || sprite->color.a < kUnseen) return;
            const auto id = std::pair{o.id().index, o.id().generation};
            const eng::Vec3 at = o.position();
            now[id] = at;
            auto before = last_.find(id);
            bool still = before == last_.end() || (before->second.x == at.x && before->second.y == at.y);
            eng::Rect b = sprite->worldBounds();
            if (!still || b.overlaps(stage) || !b.overlaps(view)) return;
            if (told_.insert(o.name()).second)
                seen.push_back("\"" + o.name() + "\" waits in view beside the stage at " + rect(b) + " (view " +
                               rect(view) + ")");
        });
        last_ = std::move(now);
        return seen;
    }

    void sceneChanged() {
        last_.clear();
        told_.clear();
    }

private:
    const eng::World& world_;
    std::map<std::pair<uint32_t, uint32_t>, eng::Vec3> last_;
    std::set<std::string> told_;
};

// The offers' points, each in view and clear of the banner's strip at the
// bottom, where the game's banner is.
std::vector<std::string> misplacedOffers(const eng::World& world, const std::vector<game::PlayerOffer>& offers) {
    std::vector<std::string> bad;
    const eng::Camera* camera = eng::mainCamera(world);
    if (!camera) return bad;
    const eng::Rect view = camera->viewRect();
    const eng::Rect banner = eng::bannerStripInWorld(world, eng::AdPosition::Bottom);
    auto check = [&](const game::PlayerOffer& o, eng::Vec2 at, const char* what) {
        if (!view.contains(at) || banner.contains(at)) {
            char s[64];
            std::snprintf(s, sizeof s, " at (%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
            bad.push_back(o.object + "'s " + what + s +
                          (banner.contains(at) ? " is under the banner" : " is out of view"));
        }
    };
    for (const game::PlayerOffer& o : offers) {
        if (o.kind == game::PlayerOffer::Kind::CloseAd) continue;
        eng::Vec3 press = camera->screenToWorld({o.screen.x, o.screen.y, 0});
        check(o, press.xy(), "press point");
        if (o.kind == game::PlayerOffer::Kind::Drag) check(o, o.target, "place");
    }
    return bad;
}

bool offered(const std::vector<game::PlayerOffer>& offers, const std::string& object) {
    return std::any_of(offers.begin(), offers.end(), [&](const auto& o) { return o.object == object; });
}

class EveryShape : public ::testing::TestWithParam<std::tuple<gametest::PlayScript, Shape>> {};

TEST_P(EveryShape, TheStageInViewNothingWaitingInSightEveryOfferOnTheStage) {
    const auto& [play, shape] = GetParam();
    std::string error;
    auto script = eng::loadInputScript((gametest::testsFolder() / play.file).string(), error);
    ASSERT_TRUE(script) << error;
    eng::Harness::Options options;
    options.screen = shape.screen;
    gametest::GameHarness h(options);
    std::vector<int> scenes;
    h.world().addListener([&](const eng::Event& e) {
        if (e.type == eng::EventType::Scene) scenes.push_back(e.index);
    });
    h.launch(play.scene);
    Watcher watcher(h.world());
    eng::InputPlayer player(*script);
    const auto& commands = script->commands;
    size_t next = 0, checked = 0;
    int scene = h.world().sceneIndex();
    std::vector<std::string> faults;
    while (!player.finished()) {
        const double now = h.world().time().time + 1e-6;
        for (; next < commands.size() && commands[next].at <= now; ++next) {
            const eng::InputCommand& c = commands[next];
            using K = eng::InputCommand::Kind;
            if (c.kind != K::Tap && c.kind != K::Press && c.kind != K::Drag) continue;
            const auto offers = game::playerOffers(h.world());
            SCOPED_TRACE(play.file + ":" + std::to_string(c.line));
            for (const std::string& b : misplacedOffers(h.world(), offers)) ADD_FAILURE() << b;
            const std::string& aimed = c.kind == K::Drag ? c.object : c.target.object;
            if (!aimed.empty() && c.kind != K::Press) {
                EXPECT_TRUE(offered(offers, aimed)) << aimed << " is not offered when the script takes it";
            }
            ++checked;
        }
        player.apply(h.world(), h.pointer(), h.dt());
        h.step();
        if (h.world().sceneIndex() != scene) {
            scene = h.world().sceneIndex();
            watcher.sceneChanged();
        }
        for (const std::string& w : watcher.look())
            ADD_FAILURE() << "build index " << scene << " at " << h.world().time().time << " s: " << w;
        for (const std::string& f : h.faults()) faults.push_back(f);
        h.clearEvents();
    }
    EXPECT_GT(checked, 0u);
    EXPECT_TRUE(faults.empty()) << faults.front();
    if (play.wholeGame) {
        EXPECT_GE(scenes.size(), 12u) << "the journey reaches the finale and home";
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveryShape,
                         ::testing::Combine(::testing::ValuesIn(gametest::playScriptsInOrder()),
                                            ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).file;
                             name = name.substr(0, name.find('/'));
                             return name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
