#include "game/framework/ParentalGate.h"

#include <array>
#include <utility>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "game/framework/SprelButton.h"
#include "game/framework/TouchShield.h"

namespace game {

namespace {

// The gate stands in front of every object of the scenes (the camera looks
// from z = -10, the scenes' panels and dialogs lie at -1 and behind), its
// keys and close button in front of its shield, and its sprites are drawn
// over the scenes' (their dialogs are sorted at 400).
constexpr float kDepth = -3;
constexpr float kKeysDepth = -0.3f;
constexpr int kOrder = 600;
// The shield is wider and taller than any view, phone or tablet.
constexpr eng::Vec3 kShieldSize{60, 30, 0.2f};
constexpr eng::Color kVeil{0.1f, 0.12f, 0.2f, 0.45f};  // the scene shows, dimmed, behind the card
constexpr float kKeySize = 1.15f;                      // world units across a round key (and its collider)
constexpr float kDigitOnKey = 0.85f;                   // a key's digit and a typed one, of the digit's own size
constexpr float kCloseSize = 0.95f;                    // the close button's collider
constexpr eng::Vec2 kClose{3.95f, 2.4f};               // the close button, at the card's top right corner
constexpr float kQuestionY = 1.45f;                    // the row of the sum
// The sum's places along its row: the first number's two digits, "+", the
// second number, "=", and the two places the answer fills.
constexpr float kTensX = -2.75f, kUnitsX = -2.1f, kPlusX = -1.25f, kSecondX = -0.4f, kEqualsX = 0.5f;
constexpr std::array<float, GateCheck::kDigits> kAnswerX{1.6f, 2.65f};
constexpr const char* kPressedSound = "click";

std::string digitFrame(int d) { return "gate/digit" + std::to_string(d); }

std::string typedName(int place) { return "gateTyped" + std::to_string(place + 1); }

eng::Object& part(eng::Object& parent, std::string name, eng::Vec3 at, const std::string& frame, int order,
                  float scale = 1) {
    eng::Object& o = parent.world().create(std::move(name), &parent);
    o.setLocalPosition(at);
    o.setLocalScale({scale, scale, 1});
    if (!frame.empty()) {
        auto& s = o.add<eng::Sprite>();
        s.setFrame(frame);
        s.order = order;
    }
    return o;
}

// A round button of the gate: a sprite button that tells the gate `step`.
eng::Object& button(eng::Object& gate, std::string name, eng::Vec2 at, const std::string& frame, float size,
                    std::string_view step) {
    eng::Object& o = part(gate, std::move(name), {at.x, at.y, kKeysDepth}, frame, kOrder + 10);
    o.add<eng::Collider>().size = {size, size, 0.2f};
    auto& b = o.add<SprelButton>();
    b.targetObject = &gate;
    b.TouchUp = std::string(step);
    b.buttonPressedSound = kPressedSound;
    return o;
}

}  // namespace

void leaveGame(eng::World& world, const std::string& url) {
    if (!world.service<ParentalGateSettings>().on) return world.openUrl(url);
    if (!gateUp(world)) ParentalGate::open(world, url);
}

bool gateUp(const eng::World& world) {
    const eng::Object* gate = world.tryFind(ParentalGate::kObject);
    return gate && !gate->destroyed();
}

void ParentalGate::open(eng::World& world, std::string url) {
    const eng::Camera* camera = eng::mainCamera(world);
    eng::Vec3 middle = camera ? camera->object().position() : eng::Vec3{};
    eng::Object& root = world.create(kObject);
    root.setPosition({middle.x, middle.y, kDepth});
    auto& gate = root.add<ParentalGate>();
    gate.url_ = std::move(url);
    gate.check_ = GateCheck::ask(world.service<ParentalGateSettings>().questions);
    const GateCheck& q = *gate.check_;
    // For QA and tests: what is asked, before which link (a child reads no log).
    world.log("grown-up's gate: " + std::to_string(q.first()) + " + " + std::to_string(q.second()) + " = ?, before " +
              gate.url_);

    eng::Object& panel = part(root, "gatePanel", {0, 0, -0.1f}, "gate/panel", kOrder);
    eng::Object& shield = part(root, "gateShield", {}, "gate/dim", kOrder - 1);
    auto& veil = *shield.get<eng::Sprite>();
    veil.size = {kShieldSize.x, kShieldSize.y};
    veil.color = kVeil;
    auto& box = shield.add<eng::Collider>();
    box.size = kShieldSize;
    box.coversButtons = true;
    shield.add<TouchShield>().panel = &panel;

    part(root, "gateTens", {kTensX, kQuestionY, -0.2f}, digitFrame(q.first() / 10), kOrder + 10);
    part(root, "gateUnits", {kUnitsX, kQuestionY, -0.2f}, digitFrame(q.first() % 10), kOrder + 10);
    part(root, "gatePlus", {kPlusX, kQuestionY, -0.2f}, "gate/plus", kOrder + 10);
    part(root, "gateSecond", {kSecondX, kQuestionY, -0.2f}, digitFrame(q.second()), kOrder + 10);
    part(root, "gateEquals", {kEqualsX, kQuestionY, -0.2f}, "gate/equals", kOrder + 10);
    for (int place = 0; place < GateCheck::kDigits; ++place) {
        eng::Object& slot = part(root, "gateSlot" + std::to_string(place + 1), {kAnswerX[place], kQuestionY, -0.2f},
                                 "gate/slot", kOrder + 10);
        part(slot, typedName(place), {}, digitFrame(0), kOrder + 11, kDigitOnKey).get<eng::Sprite>()->color.a = 0;
    }

    for (const GateKey& k : kGateKeys) {
        std::string name = "gateKey" + std::to_string(k.digit);
        eng::Object& key = button(root, name, k.at, "gate/key", kKeySize, k.step.name);
        key.add<GrownUpsOnly>();
        part(key, name + "Digit", {0, 0, 0}, digitFrame(k.digit), kOrder + 11, kDigitOnKey);
    }
    button(root, "gateClose", kClose, "ui/close", kCloseSize, eng::Step(&ParentalGate::close).name());
}

void ParentalGate::update() {
    if (world().input().backReleased) close();
}

// Each digit is judged as it comes: a right one shows in its place, a wrong
// one closes the gate; the last right one opens the link.
void ParentalGate::key(const GateKey& k) {
    if (object().destroyed() || !check_) return;
    switch (check_->enter(k.digit)) {
        case GateCheck::Verdict::Going: showTyped(check_->typed() - 1, k.digit); return;
        case GateCheck::Verdict::Passed:
            showTyped(GateCheck::kDigits - 1, k.digit);
            world().openUrl(url_);
            break;
        case GateCheck::Verdict::Failed: break;
    }
    close();
}

void ParentalGate::showTyped(int place, int digit) {
    auto& s = find(typedName(place)).require<eng::Sprite>("sprite");
    s.setFrame(digitFrame(digit));
    s.color.a = 1;
}

// The gate's objects go at the end of the frame; the scene under it is as it was.
void ParentalGate::close() { object().destroy(); }

}  // namespace game
