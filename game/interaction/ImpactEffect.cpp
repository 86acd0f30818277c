/*
 * Detects strikes by extrapolation: each update takes the signed angle left to the contact,
 * assumes the coming turn equals the last one, and strikes if that reaches the contact. The first
 * update only records an angle, as there is no step yet.
 */
#include "game/interaction/ImpactEffect.h"

#include <cmath>

#include "engine/content/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

constexpr float kAtContact = 0.05f;  // degrees: standing there

// a - b in degrees, in (-180, 180].
float signedTurn(float a, float b) {
    // fmod leaves (-360, 360), so one correction is enough: 350 becomes -10, and -180 becomes 180.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

void ImpactEffect::bind(eng::Binder<ImpactEffect>& b) {
    b.field("contactAngle", &ImpactEffect::contactAngle)
        .field("bursts", &ImpactEffect::bursts)
        .field("damage", &ImpactEffect::damage)
        .field("trigger", &ImpactEffect::trigger);
}

void ImpactEffect::start() {
    if (!trigger.empty()) switchTrigger(false);
}

void ImpactEffect::update() {
    if (triggerOn_) switchTrigger(false);
    const float now = signedTurn(object().localEulerAngles().z, contactAngle);
    if (before_) {
        const float step = now - *before_;  // what the last frame's turn did
        const float next = now + step;      // where this frame's takes it
        // With steps of -6, 12 leads to 6 and does nothing, 6 leads to 0 and strikes, and 0 is no
        // longer beyond kAtContact, so the blow counts once.
        const bool reaches = (now > kAtContact && step < 0 && next <= kAtContact) ||
                             (now < -kAtContact && step > 0 && next >= -kAtContact);
        if (reaches) strike();
    }
    before_ = now;
}

void ImpactEffect::strike() {
    for (const std::string& b : bursts) burst(b);
    if (static_cast<size_t>(strikes_) < damage.size()) tintAlpha(damage[static_cast<size_t>(strikes_)], 1);
    ++strikes_;
    if (!trigger.empty()) switchTrigger(true);
}

void ImpactEffect::switchTrigger(bool on) {
    find(trigger).require<eng::Collider>("collider").setEnabled(on);
    triggerOn_ = on;
}

}  // namespace game
