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

}  // namespace

void LevelDragHandler::start() {
    pos = object().position();
    sortOrder = object().require<eng::Sprite>("sprite").order;
}

void LevelDragHandler::showArrow(const HintArrow& arrow) {
    eng::Object& a = find(arrowObjectName(arrow.kind));
    tintAlpha(a, 0);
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

void LevelDragHandler::callLevelStep(std::string_view script, std::string_view step) {
    const std::string call = std::string(script) + "." + std::string(step);
    if (eng::Object* holder = world().tryFind(script)) {
        for (const auto& c : holder->components()) {
            auto* b = dynamic_cast<eng::Behaviour*>(c.get());
            if (!b || b->removed() || b->classInfo().name != script) continue;
            if (!world().callIfPresent(*b, step))
                world().reportFault(&object(), call, classInfo().name + ": the level script has no such step");
            return;
        }
    }
    world().reportFault(&object(), call,
                        classInfo().name + ": no active object \"" + std::string(script) + "\" carrying the " +
                            std::string(script) + " script");
}

void LevelDragHandler::removeHandlerFrom(eng::Object& piece) {
    for (const auto& c : piece.components()) {
        auto* b = dynamic_cast<eng::Behaviour*>(c.get());
        if (b && !b->removed() && &b->classInfo() == &classInfo()) {
            piece.remove(*b);
            return;
        }
    }
    throw eng::Fault("object \"" + piece.name() + "\" has no " + classInfo().name + " to remove");
}

void LevelDragHandler::sendBack() {
    setOrder(object(), sortOrder);
    object().setPosition(pos);
}

}  // namespace game
