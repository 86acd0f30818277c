/*
 * Turns a touch or pointer press on an object's collider into scale, frame and sound changes,
 * messages to a target object and events. Start-up adds a collider, and an audio source when a
 * sound is named, if the object has none. From then on update looks for a press that begins on the
 * button and hands it to a coroutine, which follows that finger until it lifts; buttonDown keeps a
 * second press from starting meanwhile. Camera and target are raw pointers, checked by object id
 * before use.
 */
#include "game/framework/SprelButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PressReach.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
constexpr float kAddedDepth = 0.2f;  // z size of a collider added at start-up
}  // namespace

void SprelButton::bind(eng::Binder<SprelButton>& b) {
    b.field("ObjectNumber", &SprelButton::ObjectNumber)
        .field("buttonDownSprite", &SprelButton::buttonDownSprite)
        .field("buttonUpSprite", &SprelButton::buttonUpSprite)
        .field("buttonPressedSprite", &SprelButton::buttonPressedSprite)
        .field("buttonDownSound", &SprelButton::buttonDownSound)
        .field("buttonUpSound", &SprelButton::buttonUpSound)
        .field("buttonPressedSound", &SprelButton::buttonPressedSound)
        .field("targetObject", &SprelButton::targetObject)
        .field("TouchDown", &SprelButton::TouchDown)
        .field("TouchUp", &SprelButton::TouchUp)
        .field("targetScale", &SprelButton::targetScale)
        .field("scaleTime", &SprelButton::scaleTime)
        .field("pressedWaitTime", &SprelButton::pressedWaitTime);
}

// ---- start-up ----------------------------------------------------------

void SprelButton::start() {
    if (!viewCamera) viewCamera = findCamera();
    if (sprite()) UpdateSpriteIds();
    if (!object().get<eng::Collider>()) {
        // Fitted to the sprite as drawn, centred on it whatever its pivot.
        auto& c = object().add<eng::Collider>();
        eng::Vec2 size{c.size.x, c.size.y};
        eng::Vec2 pivot{0.5f, 0.5f};
        if (eng::Sprite* s = sprite()) {
            size = s->drawnSize();
            if (const eng::FrameInfo* f = eng::sprites(world()).info(s->frame)) pivot = f->pivot;
        }
        c.size = {size.x, size.y, kAddedDepth};
        // The offset from the pivot to the middle of the drawn area: size 2 by 1 with pivot (0, 0)
        // gives (1, 0.5), and a central pivot gives (0, 0).
        c.center = {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    }
    bool anySound = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (anySound && !object().get<eng::AudioSource>()) object().add<eng::AudioSource>().playOnAwake = false;
    // Note the referenced objects now, while the scene's references are surely
    // live: one destroyed before the first press then reads as gone.
    camera();
    target();
}

eng::Camera* SprelButton::findCamera() const {
    for (const eng::Object* o = &object(); o; o = o->parent())
        if (auto* c = o->get<eng::Camera>()) return c;
    return eng::mainCamera(world());
}

// Resolves the frame names to ids ahead of the presses. An empty or unknown name gives -1, which
// showFrame takes as no change; names changed later need another call.
void SprelButton::UpdateSpriteIds() {
    eng::Sprite* s = sprite();
    if (!s) return;
    auto idOf = [&](const char* field, const std::string& name) {
        if (name.empty()) return -1;
        int id = s->frameIdByName(name);
        // Otherwise a misspelt frame would leave the button's look unchanged without a word.
        if (id == -1)
            world().logError("SprelButton on \"" + object().name() + "\": " + field + " \"" + name +
                             "\" is no known frame");
        return id;
    };
    buttonDownSpriteId = idOf("buttonDownSprite", buttonDownSprite);
    buttonUpSpriteId = idOf("buttonUpSprite", buttonUpSprite);
    buttonPressedSpriteId = idOf("buttonPressedSprite", buttonPressedSprite);
}

// ---- press detection ---------------------------------------------------

void SprelButton::update() {
    // The flag stays true until the press routine finishes, its final wait included, so presses
    // begun in that time are ignored.
    if (buttonDown) return;
    const eng::InputState& in = world().input();
    if (in.multiTouch)
        for (const eng::Touch& t : in.touches)
            if (t.phase == eng::TouchPhase::Began && pressStartsAt(t.position)) {
                world().scheduler().start(*this, press(t.fingerId));
                return;
            }
    // Finger -1 stands for the pointer, and pointerOf reads it the same way.
    if (in.pointerDown && pressStartsAt(in.pointer)) world().scheduler().start(*this, press(-1));
}

// A press counts only when it begins on the button and reaches it: no UI
// button takes it, and no other collider stands in front.
bool SprelButton::pressStartsAt(eng::Vec2 screen) {
    eng::Camera* cam = camera();
    return cam && object().get<eng::Collider>() && eng::pressReaches(world(), object(), *cam, screen);
}

// Tests this button's own collider alone, so an object that moves in front during a press does not
// count as sliding off; pressStartsAt is stricter.
bool SprelButton::over(eng::Vec2 screen) {
    eng::Camera* cam = camera();
    auto* collider = object().get<eng::Collider>();
    return cam && collider && eng::Physics::raycast(*collider, cam->screenRay(screen));
}

// An empty result means the press is over: the pointer is up, or the finger has ended, been
// cancelled or is no longer listed.
std::optional<eng::Vec2> SprelButton::pointerOf(int finger) const {
    const eng::InputState& in = world().input();
    if (finger == -1) return in.pointerHeld ? std::optional(in.pointer) : std::nullopt;
    for (const eng::Touch& t : in.touches)
        if (t.fingerId == finger) {
            if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) return std::nullopt;
            return t.position;
        }
    return std::nullopt;
}

// ---- the press -----------------------------------------------------------

eng::Routine SprelButton::press(int finger) {
    // The resting scale, read before any swelling. Every scaling below is a multiple of it, so
    // sliding on and off repeatedly does not add up.
    const eng::Vec3 d = object().localScale();
    buttonDown = true;
    bool held = true;
    if (targetScale != 1) co_await scaling(d, 1, targetScale);
    PlaySound(buttonDownSound);
    showFrame(buttonDownSpriteId);
    if (!TouchDown.empty()) {
        if (target())
            send(TouchDown);
        else
            world().logError("SprelButton on \"" + object().name() + "\": TouchDown \"" + TouchDown +
                             "\" has no targetObject to go to");
    }
    ButtonDownEvent.raise(*this);

    // The finger is not sampled while a scaling is awaited, so a lift during the swell is noticed
    // only after the swell finishes.
    while (std::optional<eng::Vec2> at = pointerOf(finger)) {
        bool on = over(*at);
        if (held && !on) {  // slid off: swell back
            if (targetScale != 1) co_await scaling(d, targetScale, 1);
            PlaySound(buttonUpSound);
            showFrame(buttonUpSpriteId);
            ButtonUpEvent.raise(*this);
            held = false;
        }
        if (!held && on) {  // back on: swell again, without a second TouchDown
            if (targetScale != 1) co_await scaling(d, 1, targetScale);
            PlaySound(buttonDownSound);
            showFrame(buttonDownSpriteId);
            ButtonDownEvent.raise(*this);
            held = true;
        }
        if (held) ButtonAutoFireEvent.raise(*this);
        co_await eng::nextFrame();
    }

    // The slide-off branch has already played the up sound and raised ButtonUpEvent, so only the
    // flag is left to clear.
    if (!held) {  // lifted elsewhere: nothing is sent
        buttonDown = false;
        co_return;
    }
    if (targetScale != 1) co_await scaling(d, targetScale, 1);
    PlaySound(buttonPressedSound);
    showFrame(buttonPressedSpriteId);
    if (!TouchUp.empty() && target()) send(TouchUp);
    ButtonUpEvent.raise(*this);
    ButtonPressedEvent.raise(*this);
    // A handler may have deactivated this object; the wait is then skipped, and the up frame and
    // flag are restored at once.
    if (object().activeInHierarchy()) co_await eng::waitRealSeconds(pressedWaitTime);
    showFrame(buttonUpSpriteId);
    buttonDown = false;
}

// Real time, so that a paused game still animates its buttons.
eng::Routine SprelButton::scaling(eng::Vec3 d, float a, float b) {
    const double t0 = world().time().realTime;
    double elapsed = 0;
    // With a = 1, b = 1.2 and scaleTime 0.2, an elapsed time of 0.05 gives 1.05. The last sample
    // can fall short of b, so the line after the loop sets it exactly; a scaleTime of 0 goes
    // straight there.
    while (elapsed < scaleTime) {
        object().setLocalScale(d * eng::lerp(a, b, eng::clamp01(static_cast<float>(elapsed / scaleTime))));
        co_await eng::nextFrame();
        elapsed = world().time().realTime - t0;
    }
    object().setLocalScale(d * b);
}

void SprelButton::PlaySound(const std::string& clip) {
    auto* source = object().get<eng::AudioSource>();
    if (source && !clip.empty()) source->playOneShot(clip, 1);
}

void SprelButton::showFrame(int id) const {
    if (id == -1) return;
    if (eng::Sprite* s = sprite()) s->setFrameId(id);
}

// An ObjectNumber of 0 sends the method without an argument. Callers check target() first, since
// its result is dereferenced here.
void SprelButton::send(const std::string& method) {
    std::optional<int> arg = ObjectNumber != 0 ? std::optional<int>(ObjectNumber) : std::nullopt;
    world().sendMessage(*target(), method, arg);
}

// ---- references ------------------------------------------------------------

eng::Sprite* SprelButton::sprite() const { return object().get<eng::Sprite>(); }

eng::Camera* SprelButton::camera() {
    // The id is taken only when the pointer has changed. After that the id alone tells whether the
    // camera's object still exists, without reading through a pointer that may dangle.
    if (viewCamera != seenCamera_) {
        seenCamera_ = viewCamera;
        cameraId_ = viewCamera ? viewCamera->object().id() : eng::ObjectId{};
    }
    if (viewCamera && !world().get(cameraId_)) viewCamera = nullptr;  // gone with its scene
    if (!viewCamera) {
        viewCamera = seenCamera_ = findCamera();
        cameraId_ = viewCamera ? viewCamera->object().id() : eng::ObjectId{};
    }
    return viewCamera;
}

// Gives null for an unset target or one whose id no longer finds the same object; unlike camera(),
// it looks for no replacement.
eng::Object* SprelButton::target() {
    if (targetObject != seenTarget_) {
        seenTarget_ = targetObject;
        targetId_ = targetObject ? targetObject->id() : eng::ObjectId{};
    }
    return targetObject && world().get(targetId_) == targetObject ? targetObject : nullptr;
}

}  // namespace game
