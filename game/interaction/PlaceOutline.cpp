/*
 * Shows an object faintly while a given piece has a given stage open. Each update looks up the
 * piece's handler afresh and acts on the change between open and closed. While open, it also
 * listens to the handler's pointer events, because the handler tints outlines itself on pick-up
 * and release.
 */
#include "game/interaction/PlaceOutline.h"

#include <cmath>

#include "engine/content/FieldCodec.h"
#include "engine/graphics/Sprite.h"
#include "game/interaction/LevelDragHandler.h"

namespace game {

void PlaceOutline::bind(eng::Binder<PlaceOutline>& b) {
    b.field("piece", &PlaceOutline::piece)
        .field("stage", &PlaceOutline::stage)
        .field("alpha", &PlaceOutline::alpha)
        .field("color", &PlaceOutline::color)
        .field("hides", &PlaceOutline::hides);
}

LevelDragHandler* PlaceOutline::openHandler() const {
    eng::Object* p = world().tryFind(piece);
    if (!p) return nullptr;
    // The first enabled, unremoved handler decides alone; if its open stage is another one, no
    // later handler is tried.
    for (const auto& c : p->components())
        if (auto* h = dynamic_cast<LevelDragHandler*>(c.get()); h && h->enabled() && !h->removed())
            return h->openStage() == stage ? h : nullptr;
    return nullptr;
}

void PlaceOutline::tintFaint() { tint(object(), color.r, color.g, color.b, alpha); }

float PlaceOutline::shownAlpha() const { return object().require<eng::Sprite>("sprite").color.a; }

bool PlaceOutline::stillFaint() const {
    const eng::Color c = object().require<eng::Sprite>("sprite").color;
    constexpr float kSame = 1e-4f;
    return std::fabs(c.a - alpha) < kSame && std::fabs(c.r - color.r) < kSame && std::fabs(c.g - color.g) < kSame &&
           std::fabs(c.b - color.b) < kSame;
}

void PlaceOutline::update() {
    LevelDragHandler* handler = openHandler();
    if (handler && !showing_) {
        showing_ = true;
        tintFaint();
    }
    // The id check keeps later updates from subscribing again to the same handler while the stage
    // stays open.
    if (handler && handler->id() != heard_) {
        heard_ = handler->id();
        // Held weakly, so an event raised after the shared pointer is gone does nothing.
        std::weak_ptr<PlaceOutline*> self = self_;
        // Picked up, a handler may show the outline stronger (level 5's at
        // half strength), never fainter; let go, it shows as it waited.
        handler->ActionDownEvent.subscribe([self] {
            // With alpha 0.4, a pick-up tint of 0.3 is raised to 0.4 and one of 0.5 stays.
            if (auto s = self.lock(); s && (*s)->showing_ && (*s)->shownAlpha() < (*s)->alpha) (*s)->tintFaint();
        });
        handler->ActionUpEvent.subscribe([self] {
            if (auto s = self.lock(); s && (*s)->showing_) (*s)->tintFaint();
        });
    }
    if (!handler && showing_) {
        showing_ = false;
        heard_ = 0;
        // Hides the outline only if it still has the faint tint; one that a placement turned solid
        // keeps its look.
        if (hides && stillFaint()) tint(object(), 1, 1, 1, 0);
    }
}

}  // namespace game
