#include "game/autoplay/PlayerOffers.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PressReach.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiButton.h"
#include "game/framework/ParentalGate.h"
#include "game/framework/SprelButton.h"
#include "game/interaction/DragMechanics.h"

namespace game {

namespace {

constexpr float kUnseen = 1.0f / 510;  // an alpha that rounds to nothing on screen
constexpr float kEdge = 2;             // pixels inside the edge of the stage that a finger still reaches

bool seen(const eng::Object& o) {
    const auto* s = o.get<eng::Sprite>();
    return !s || (s->enabled() && s->color.a >= kUnseen);
}

class Survey {
public:
    Survey(const eng::World& world, const eng::Camera& camera) : world_(world), camera_(camera) {
        const eng::Rect stage = camera.stageRect();
        eng::Vec3 low = camera.worldToScreen({stage.x0, stage.y0, 0});
        eng::Vec3 high = camera.worldToScreen({stage.x1, stage.y1, 0});
        stage_ = {low.x, low.y, high.x, high.y};
    }

    // The screen point a finger aims at on `o` (eng::aimPoint), or, for a
    // collider that reaches past the edge of the stage, the nearest point
    // just inside that edge (a finger takes what it can see). Nothing when
    // that point is not on the stage: what a wider or taller screen shows
    // beside the stage is waiting there, not offered.
    std::optional<eng::Vec2> aim(const eng::Object& o) const {
        eng::Vec2 at = eng::aimPoint(o);
        eng::Vec3 s = camera_.worldToScreen({at.x, at.y, 0});
        if (o.get<eng::Collider>()) {
            s.x = std::clamp(s.x, stage_.x0 + kEdge, stage_.x1 - kEdge);
            s.y = std::clamp(s.y, stage_.y0 + kEdge, stage_.y1 - kEdge);
        }
        if (!stage_.contains({s.x, s.y})) return std::nullopt;
        return eng::Vec2{s.x, s.y};
    }

    // A press at `screen` reaches `o`: nothing covers it.
    bool reaches(const eng::Object& o, eng::Vec2 screen) const { return eng::pressReaches(world_, o, camera_, screen); }

private:
    const eng::World& world_;
    const eng::Camera& camera_;
    eng::Rect stage_;  // screen pixels
};

template <class B>
bool hasLive(const eng::Object& o, bool (*live)(const B&)) {
    for (const auto& c : o.components())
        if (const auto* b = dynamic_cast<const B*>(c.get()); b && b->enabled() && !b->removed() && live(*b))
            return true;
    return false;
}

}  // namespace

std::vector<PlayerOffer> playerOffers(const eng::World& world, bool adCardShowing) {
    eng::Vec2 screen = world.screenSize();
    return adCardShowing ? playerOffers(world, eng::Vec2{screen.x / 2, screen.y / 2})
                         : playerOffers(world, std::optional<eng::Vec2>{});
}

std::vector<PlayerOffer> playerOffers(const eng::World& world, std::optional<eng::Vec2> adClose, OfferedTo to) {
    using Kind = PlayerOffer::Kind;
    std::vector<PlayerOffer> offers;
    if (adClose) return {{Kind::CloseAd, "", *adClose, {}, false}};
    const eng::Camera* camera = eng::mainCamera(world);
    if (!camera) return offers;
    Survey survey(world, *camera);
    const eng::TweenService& tweens = eng::tweens(world);
    world.forEachObject([&](const eng::Object& o) {
        if (!o.activeInHierarchy() || !seen(o)) return;
        if (to == OfferedTo::Child && o.get<GrownUpsOnly>()) return;
        bool moving = tweens.isTweening(o);
        if (o.get<eng::UiButton>())
            if (auto at = survey.aim(o); at && survey.reaches(o, *at))
                offers.push_back({Kind::Tap, o.name(), *at, {}, moving});
        bool button = hasLive<SprelButton>(o, [](const SprelButton&) { return true; });
        std::optional<eng::Vec2> place;
        for (const auto& c : o.components())
            if (const auto* d = dynamic_cast<const DragMechanics*>(c.get()); d && d->enabled() && !d->removed())
                if ((place = d->placementTarget())) break;
        if (!button && !place) return;
        if (auto at = survey.aim(o); at && survey.reaches(o, *at))
            offers.push_back({button ? Kind::Tap : Kind::Drag, o.name(), *at, place.value_or(eng::Vec2{}), moving});
    });
    return offers;
}

}  // namespace game
