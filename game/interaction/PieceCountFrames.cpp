/*
 * Picks the frame of its sprite by how many of the listed pieces currently count, judged by parent
 * and visibility. start() checks the fields, keeps the pieces as ids and shows the first count
 * without delay. update() then recounts on each call and lets show() change the sprite once a new
 * count has lasted `delay` seconds; pending_ holds the latest count and shown_ the displayed one.
 */
#include "game/interaction/PieceCountFrames.h"

#include <algorithm>

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"

namespace game {

void PieceCountFrames::bind(eng::Binder<PieceCountFrames>& b) {
    b.field("pieces", &PieceCountFrames::pieces)
        .field("frames", &PieceCountFrames::frames)
        .field("parent", &PieceCountFrames::parent)
        .enumField("visible", &PieceCountFrames::visible,
                   {{"any", Visible::Any}, {"shown", Visible::Shown}, {"hidden", Visible::Hidden}})
        .field("delay", &PieceCountFrames::delay);
}

void PieceCountFrames::start() {
    const std::string where = "PieceCountFrames on \"" + object().name() + "\"";
    object().require<eng::Sprite>("sprite");
    if (frames.empty()) throw eng::Fault(where + ": field \"frames\" is empty");
    for (const std::string& f : frames)
        if (!f.empty() && eng::sprites(world()).idOf(f) < 0)
            throw eng::Fault(where + ": field \"frames\": no frame \"" + f + "\" in the art");
    pieceIds_.clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i])
            throw eng::Fault(where + ": field \"pieces\": element " + std::to_string(i) + " names no object");
        pieceIds_.push_back(pieces[i]->id());
    }
    if (parent) parentId_ = parent->id();
    pending_ = count();
    show(pending_);
}

void PieceCountFrames::update() {
    const int n = count();
    const double now = world().time().time;
    // Each change restarts the wait: with a delay of 0.5, a count that changes at 10.0 s is shown
    // from 10.5 s, unless it changes again before then.
    if (n != pending_) pending_ = n, pendingSince_ = now;
    if (pending_ != shown_ && now - pendingSince_ >= delay) show(pending_);
}

int PieceCountFrames::count() const {
    // The `parent` pointer only tells whether the filter is on; the object itself is looked up by
    // id, and when that yields nothing no piece counts.
    const eng::Object* under = parent ? world().get(parentId_) : nullptr;
    return static_cast<int>(std::count_if(pieceIds_.begin(), pieceIds_.end(), [&](eng::ObjectId id) {
        const eng::Object* p = world().get(id);
        if (!p || (parent && (!under || p->parent() != under))) return false;
        if (visible == Visible::Any) return true;
        const auto* s = p->get<eng::Sprite>();
        // A piece without a sprite counts as hidden.
        const bool seen = s && s->color.a > 0.5f;
        return visible == Visible::Shown ? seen : !seen;
    }));
}

void PieceCountFrames::show(int n) {
    shown_ = n;
    auto& sprite = object().require<eng::Sprite>("sprite");
    // Counts beyond the list keep its last frame: with 3 frames, 5 pieces give frames[2]. The
    // clamp needs a non-empty list, which start() ensures.
    const std::string& f = frames[static_cast<size_t>(std::clamp(n, 0, static_cast<int>(frames.size()) - 1))];
    // An empty frame name stands for no picture at that count.
    sprite.color.a = f.empty() ? 0.0f : 1.0f;
    if (!f.empty()) sprite.setFrame(f);
}

}  // namespace game
