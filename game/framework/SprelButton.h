#pragma once

#include <optional>
#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace eng {
class Camera;
class Sprite;
}  // namespace eng

namespace game {

class SprelButton;
using ButtonHandlerDelegate = eng::Signal<SprelButton>::Handler;

// The sprite button: a press that begins on the button's collider and reaches
// it (eng::pressReaches: no UI button takes it, no other collider stands in
// front) is followed while the finger is held; the
// sprite swells while the finger is on it, swaps frames and plays sounds,
// `TouchDown` is sent to `targetObject` when the press begins and `TouchUp`
// when the finger is lifted over the button. A disabled button notices no
// new press; one already being handled goes on.
class SprelButton : public eng::Bound<SprelButton> {
public:
    static constexpr const char* className = "SprelButton";
    static void bind(eng::Binder<SprelButton>& b);

    eng::Camera* viewCamera = nullptr;                                  // filled at start-up when empty
    int ObjectNumber = 0;                                               // passed with both messages when not 0
    std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;  // frame names
    std::string buttonDownSound, buttonUpSound, buttonPressedSound;     // clip names
    eng::Object* targetObject = nullptr;
    std::string TouchDown;  // method called when a press begins; empty: none
    std::string TouchUp;    // method called when the finger is lifted over the button; empty: none
    eng::Signal<SprelButton> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
    float targetScale = 1.1f;      // scale factor while held
    float scaleTime = 0.05f;       // seconds of each swell or shrink
    float pressedWaitTime = 0.3f;  // seconds the pressed frame stays

    void onEnable() override { buttonDown = false; }
    void start() override;
    void update() override;

    void UpdateSpriteIds();
    void PlaySound(const std::string& clip);

private:
    eng::Routine press(int finger);
    eng::Routine scaling(eng::Vec3 d, float a, float b);
    bool pressStartsAt(eng::Vec2 screen);
    bool over(eng::Vec2 screen);  // the finger at `screen` is on the button's collider
    // Screen position of the finger (-1: the mouse) while it is down.
    std::optional<eng::Vec2> pointerOf(int finger) const;
    eng::Camera* camera();
    eng::Camera* findCamera() const;
    eng::Object* target();
    eng::Sprite* sprite() const;
    void showFrame(int id) const;
    void send(const std::string& method);

    int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
    bool buttonDown = false;  // a press is being handled
    // The objects behind viewCamera and targetObject, taken at start-up and
    // whenever either field changes, so that one destroyed since reads as gone
    // instead of dangling.
    eng::Camera* seenCamera_ = nullptr;
    eng::ObjectId cameraId_;
    eng::Object* seenTarget_ = nullptr;
    eng::ObjectId targetId_;
};

}  // namespace game
