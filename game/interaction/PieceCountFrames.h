#pragma once

#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Object.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Progress a child can see, in art: the sprite of its object shows
// frames[n], where n is how many of `pieces` are where it looks, so that a
// pile shrinks as its loads are taken, a bed fills as they land, a hopper
// empties as the trucks fill. A piece counts while it is a child of `parent`
// (when one is given) and its sprite is `visible` as asked: "any", "shown"
// (tint alpha above one half) or "hidden". A new count shows `delay` seconds
// after it came about (a pile shrinks when the bucket bites, not when the
// bucket is filled). An empty frame name hides the sprite (alpha 0); n
// beyond the list shows its last frame. The scene scripts never touch this
// sprite.
class PieceCountFrames : public eng::Bound<PieceCountFrames, GameBehaviour> {
public:
    static constexpr const char* className = "PieceCountFrames";
    static void bind(eng::Binder<PieceCountFrames>& b);

    enum class Visible { Any, Shown, Hidden };

    void start() override;
    void update() override;

    std::vector<eng::Object*> pieces;
    std::vector<std::string> frames;
    eng::Object* parent = nullptr;
    Visible visible = Visible::Any;
    float delay = 0;  // seconds

private:
    int count() const;
    void show(int n);

    std::vector<eng::ObjectId> pieceIds_;  // held by id: a piece may be destroyed
    eng::ObjectId parentId_;
    int shown_ = -1, pending_ = -1;
    double pendingSince_ = 0;
};

}  // namespace game
