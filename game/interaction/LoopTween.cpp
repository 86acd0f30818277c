#include "game/interaction/LoopTween.h"

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/tween/TweenService.h"

namespace game {

void LoopTween::bind(eng::Binder<LoopTween>& b) {
    b.field("kind", &LoopTween::kind)
        .field("by", &LoopTween::by)
        .field("time", &LoopTween::time)
        .field("easetype", &LoopTween::easetype)
        .field("looptype", &LoopTween::looptype);
}

void LoopTween::start() {
    const std::string where = "LoopTween on \"" + object().name() + "\"";
    // Without a loop it would be a one-off move, which a scene script asks for itself.
    if (!eng::equalsIgnoringCase(looptype, "loop") && !eng::equalsIgnoringCase(looptype, "pingPong"))
        throw eng::Fault(where + ": field \"looptype\": expected \"loop\" or \"pingPong\", got \"" + looptype + "\"");
    eng::Object& o = object();
    auto request = [&](eng::Vec3 from) {
        eng::Vec3 to = from + by;
        return eng::TweenArgs{"x",    to.x, "y",        to.y,     "z",        to.z,
                              "time", time, "easetype", easetype, "looptype", looptype.c_str()};
    };
    // The scene file's words for the curve and the loop go through the
    // tween notation, which names what it cannot read.
    eng::TweenService& tweens = eng::tweens(world());
    if (kind == "move")
        tweens.move(o, request(o.position()));
    else if (kind == "scale")
        tweens.scale(o, request(o.localScale()));
    else if (kind == "rotate")
        tweens.rotate(o, request(o.eulerAngles()));
    else
        throw eng::Fault(where + ": field \"kind\": expected \"move\", \"scale\" or \"rotate\", got \"" + kind + "\"");
}

}  // namespace game
