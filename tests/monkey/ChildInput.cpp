#include "tests/monkey/ChildInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PressReach.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/PlayerOffers.h"

namespace monkey {

namespace {

using Op = Touch::Op;

// The part of the world the main camera shows (centre, half extents).
struct ViewBox {
    eng::Vec2 centre, half;

    bool holds(eng::Vec2 p) const { return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y; }
    // A finger goes down on the screen only; a mouse may leave the window while it drags.
    eng::Vec2 clamp(eng::Vec2 p) const {
        return {std::clamp(p.x, centre.x - half.x, centre.x + half.x),
                std::clamp(p.y, centre.y - half.y, centre.y + half.y)};
    }
};

ViewBox viewOf(const eng::World& world) {
    const eng::Camera* cam = eng::mainCamera(world);
    if (!cam) return {{0, 0}, {5.7f, 3.2f}};
    eng::Vec3 p = cam->object().position();
    return {{p.x, p.y}, {cam->viewWidth() / 2, cam->viewHeight() / 2}};
}

}  // namespace

eng::Vec2 ChildInput::anywhere(const eng::World& world, float beyond) {
    ViewBox v = viewOf(world);
    return {v.centre.x + uniform(-beyond, beyond) * v.half.x, v.centre.y + uniform(-beyond, beyond) * v.half.y};
}

// Mostly what the game offers (a child goes for what pulses), sometimes any
// object that can be touched (a switched-off button, a piece not handed over
// yet), sometimes a spot next to one.
eng::Vec2 ChildInput::target(const eng::World& world) {
    ViewBox view = viewOf(world);
    int pick = between(0, 9);
    if (pick < 6) {
        std::vector<game::PlayerOffer> offers = game::playerOffers(world);
        const eng::Camera* cam = eng::mainCamera(world);
        if (!offers.empty() && cam) {
            const auto& o = offers[static_cast<size_t>(between(0, static_cast<int>(offers.size()) - 1))];
            eng::Vec3 at = cam->screenToWorld({o.screen.x, o.screen.y, 0});
            return {at.x, at.y};
        }
    }
    if (pick < 9) {
        std::vector<const eng::Object*> touchable;
        world.forEachObject([&](const eng::Object& o) {
            if (o.activeInHierarchy() && o.get<eng::Collider>() && view.holds(eng::aimPoint(o)))
                touchable.push_back(&o);
        });
        if (!touchable.empty()) {
            eng::Vec2 at =
                eng::aimPoint(*touchable[static_cast<size_t>(between(0, static_cast<int>(touchable.size()) - 1))]);
            if (pick == 8) at = view.clamp(at + eng::Vec2{uniform(-0.8f, 0.8f), uniform(-0.8f, 0.8f)});  // beside it
            return at;
        }
    }
    return anywhere(world);
}

void ChildInput::tap(std::vector<Touch>& out, eng::Vec2 at, int held) {
    out.push_back({Op::Press, at});  // on the screen: every caller aims inside the view
    for (int i = 1; i < held; ++i) out.push_back({Op::None, at});
    out.push_back({Op::Release, at});
}

void ChildInput::slide(std::vector<Touch>& out, eng::Vec2 from, eng::Vec2 to, int frames) {
    for (int k = 1; k <= frames; ++k) {
        float f = static_cast<float>(k) / static_cast<float>(frames);
        out.push_back({Op::Move, from + (to - from) * f});
    }
}

// The finger stays where it is (held or not) while the child waits.
void ChildInput::wait(std::vector<Touch>& out, int frames) {
    eng::Vec2 at = out.empty() ? eng::Vec2{} : out.back().at;
    for (int i = 0; i < frames; ++i) out.push_back({Op::None, at});
}

std::vector<Touch> ChildInput::next(const eng::World& world, bool adCardShowing, bool& isInput) {
    std::vector<Touch> out;
    isInput = true;
    int kind = between(0, 99);
    if (adCardShowing && kind < 50) {
        // The card's close button sits at its top right; the back key closes it too.
        ViewBox v = viewOf(world);
        if (chance(0.5))
            out.push_back({Op::Back, {}});
        else
            tap(out, {v.centre.x + v.half.x * 0.93f, v.centre.y + v.half.y * 0.88f});
        return out;
    }
    if (kind < 40) {  // a tap, on a target or beside it
        tap(out, target(world), between(1, 6));
    } else if (kind < 48) {  // a tap anywhere on the screen
        tap(out, anywhere(world));
    } else if (kind < 56) {  // a burst of taps on one spot or all over
        eng::Vec2 at = target(world);
        bool oneSpot = chance(0.5);
        for (int i = between(3, 10); i > 0; --i) {
            tap(out, oneSpot ? at : anywhere(world));
            if (chance(0.5)) wait(out, 1);
        }
    } else if (kind < 70) {  // a drag from one object to another
        eng::Vec2 from = target(world), to = target(world);
        out.push_back({Op::Press, from});
        slide(out, from, to, between(4, 60));
        if (chance(0.8)) out.push_back({Op::Release, to});
    } else if (kind < 76) {  // a drag off the view, let go there or held
        eng::Vec2 from = target(world);
        eng::Vec2 away = anywhere(world, 1.0f) * 3.0f;
        out.push_back({Op::Press, from});
        slide(out, from, away, between(4, 40));
        if (chance(0.5)) wait(out, between(10, 120));
        out.push_back({Op::Release, away});
    } else if (kind < 82) {  // a press held for seconds, through whatever happens
        eng::Vec2 at = target(world);
        out.push_back({Op::Press, at});
        wait(out, between(30, 300));
        if (chance(0.3)) slide(out, at, anywhere(world), between(5, 30));
        out.push_back({Op::Release, out.back().at});
    } else if (kind < 88) {  // the back key, sometimes twice
        out.push_back({Op::Back, {}});
        if (chance(0.3)) {
            wait(out, between(1, 20));
            out.push_back({Op::Back, {}});
        }
    } else {  // a pause: the child watches
        isInput = false;
        wait(out, between(6, 150));
    }
    return out;
}

}  // namespace monkey
