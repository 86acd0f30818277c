/*
 * Holds the steps that concrete drag handlers share, from showing an arrow to reporting a
 * placement. The start-up position and sorting order are the reference for both the missed-try
 * test and the return, so start must run before either. Which stage is open is not stored here but
 * read from the piece flags each time. Failures to reach the level script are reported to the
 * world, while a missing handler to remove throws.
 */
#include "game/interaction/LevelDragHandler.h"

#include <string>

#include "engine/core/Fault.h"
#include "engine/graphics/Sprite.h"
#include "game/interaction/HintArrowEffects.h"

namespace game {

namespace {

template <class Effect>
void removeIfPresent(eng::Object& o) {
    if (auto* e = o.get<Effect>()) o.remove(*e);
}

// The first behaviour of `o`, not yet removed, that `match` accepts; nullptr when none.
template <class Match>
eng::Behaviour* behaviourOn(const eng::Object& o, Match match) {
    // Removed behaviours may still be in the list until the end of the frame, hence the check.
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<eng::Behaviour*>(c.get()); b && !b->removed() && match(*b)) return b;
    return nullptr;
}

}  // namespace

std::optional<int> LevelDragHandler::openStage() const {
    int stage = 0;
    for (const PieceRow& row : table_.rows) {
        if (row.piece != object().name()) continue;
        // Only this piece's rows count: with rows hammer, back, hammer and just the last flag set,
        // the hammer's stage is 2.
        ++stage;
        if (isSet(row.flag)) return stage;
    }
    return std::nullopt;
}

void LevelDragHandler::start() {
    pos = object().position();
    sortOrder = object().require<eng::Sprite>("sprite").order;
}

void LevelDragHandler::showArrow(const HintArrow& arrow) {
    eng::Object& a = find(arrowObjectName(arrow.kind));
    tintAlpha(a, 0);
    // Must come before the new position is set, or the old bobbing move would go on driving the
    // arrow.
    stopTweens(a);
    removeIfPresent<DownArrowEffect>(a);
    removeIfPresent<LeftArrowEffect>(a);
    a.setPosition({arrow.x, arrow.y, 0});
    if (arrow.kind == ArrowKind::Down)
        attach<DownArrowEffect>(a);
    else
        attach<LeftArrowEffect>(a);
    tintAlpha(a, 1);
}

void LevelDragHandler::callLevelStep(eng::Step step) {
    const std::string_view script = step.owner();
    const std::string call = std::string(script) + "." + std::string(step.name());
    if (script.empty()) {
        world().reportFault(&object(), call,
                            classInfo().name + ": the table names the step without its level script's class");
        return;
    }
    eng::Object* holder = world().tryFind(script);
    eng::Behaviour* level =
        holder ? behaviourOn(*holder, [script](const eng::Behaviour& b) { return b.classInfo().name == script; })
               : nullptr;
    if (!level)
        world().reportFault(&object(), call,
                            classInfo().name + ": no active object \"" + std::string(script) + "\" carrying the " +
                                std::string(script) + " script");
    else if (!world().callIfPresent(*level, step.name()))
        world().reportFault(&object(), call, classInfo().name + ": the level script has no such step");
}

void LevelDragHandler::removeHandlerFrom(eng::Object& piece) {
    // Compares the address of the class info, so a handler of another class on the piece does not
    // match.
    eng::Behaviour* handler =
        behaviourOn(piece, [this](const eng::Behaviour& b) { return &b.classInfo() == &classInfo(); });
    if (!handler) throw eng::Fault("object \"" + piece.name() + "\" has no " + classInfo().name + " to remove");
    piece.remove(*handler);
}

namespace {
constexpr float kWobble = 0.3f;  // world units a finger may move a piece in a tap
constexpr const char* kTryAgainCue = "tryagain";
}  // namespace

bool LevelDragHandler::carriedAway() const {
    const eng::Vec3 d = object().position() - pos;
    // Compares squares and ignores z: an offset of (0.2, 0.2) gives 0.08 against 0.09 and is still
    // a tap, (0.3, 0.1) gives 0.10 and is not. Ask before sendBack, which makes the distance zero.
    return d.x * d.x + d.y * d.y > kWobble * kWobble;
}

void LevelDragHandler::tryAgain() {
    if (world().tryFind(kTryAgainCue)) playCue(kTryAgainCue);
}

void LevelDragHandler::sendBack() {
    setOrder(object(), sortOrder);
    object().setPosition(pos);
}

}  // namespace game
