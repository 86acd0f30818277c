/*
 * Parks a hidden object at a source point and drops it into its own place once its sprite turns
 * visible. start() records the resting pose and runs update() at once, so a hidden object is
 * parked without waiting for the next update. After that update() compares visibility with the
 * previous call, and a negative fallStart_ means that no fall is running.
 */
#include "game/interaction/DropIn.h"

#include <algorithm>

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"
#include "engine/graphics/Sprite.h"

namespace game {

void DropIn::bind(eng::Binder<DropIn>& b) {
    b.field("from", &DropIn::from).field("time", &DropIn::time).field("startScale", &DropIn::startScale);
}

void DropIn::start() {
    const std::string where = "DropIn on \"" + object().name() + "\"";
    if (!from) throw eng::Fault(where + ": field \"from\" names no object");
    object().require<eng::Sprite>("sprite");
    fromId_ = from->id();
    rest_ = object().localPosition();
    restScale_ = object().localScale();
    update();
}

void DropIn::update() {
    const bool now = shown();
    const eng::Object* top = world().get(fromId_);
    if (!now) {
        // Hiding the object in mid-fall cancels the fall; the next showing starts a new one.
        fallStart_ = -1;
        object().setLocalScale(restScale_ * startScale);
        if (top) object().setPosition({top->position().x, top->position().y, object().position().z});
    } else if (!wasShown_) {
        fallStart_ = world().time().time;
        top_ = object().position();
    }
    wasShown_ = now;
    if (fallStart_ < 0) return;
    // A `time` of zero or less lands the load in this same update.
    const float t = time > 0 ? static_cast<float>((world().time().time - fallStart_) / time) : 1.0f;
    if (t >= 1) {
        object().setLocalPosition(rest_);
        object().setLocalScale(restScale_);
        fallStart_ = -1;
        return;
    }
    // At t = 0.5, e is 0.25: a quarter of the path is covered while the growth, linear in t, is
    // half done.
    const float e = t * t;  // falling: ever faster
    const eng::Vec3 to = place();
    object().setPosition({top_.x + (to.x - top_.x) * e, top_.y + (to.y - top_.y) * e, to.z});
    object().setLocalScale(restScale_ * (startScale + (1 - startScale) * t));
}

bool DropIn::shown() const {
    const auto* s = object().get<eng::Sprite>();
    return s && s->color.a > 0.5f;
}

eng::Vec3 DropIn::place() const {
    const eng::Object* p = object().parent();
    return p ? p->worldMatrix().apply(rest_) : rest_;
}

}  // namespace game
