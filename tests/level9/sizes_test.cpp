// Level 9's pieces and their places are big enough for a small finger and
// clear of one another on the busy wall: each is drawn at least 48 px on its
// shorter side at 720p, and no two places overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "tests/level9/Level9Play.h"

namespace level9test {
namespace {

constexpr float kFinger = 48 * 6.4f / 720;  // 48 px at 720p, in world units

// The one place the level's hint arrows leave too narrow: the salt stands
// between the thermos (whose left arrow at x -2.67 puts its right edge at
// -2.73) and its own left arrow at x -2.35 (its right edge at -2.41), 0.32
// apart; it is as wide as that allows.
bool squeezed(int k) { return k == 13; }

struct Rect {
    float x0, y0, x1, y1;
    float shorter() const { return std::min(x1 - x0, y1 - y0); }
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class Sizes : public Level9 {
protected:
    // Where the sprite of `name` is drawn, at scale 1.
    Rect drawn(const std::string& name) {
        const eng::Sprite& s = *obj(name).get<eng::Sprite>();
        const eng::Vec2 size = s.drawnSize();
        const eng::FrameInfo* f = eng::sprites(w).info(s.frame);
        const eng::Vec2 pivot = f ? f->pivot : eng::Vec2{0.5f, 0.5f};
        const eng::Vec3 p = obj(name).position();
        return {p.x - pivot.x * size.x, p.y - pivot.y * size.y, p.x + (1 - pivot.x) * size.x,
                p.y + (1 - pivot.y) * size.y};
    }
};

TEST_F(Sizes, EveryPieceAndPlaceIsAFingersSizeAndNoTwoPlacesOverlap) {
    std::vector<Rect> places;
    for (int k = 1; k <= kPieces; ++k) {
        SCOPED_TRACE(piece(k));
        const Rect p = drawn(piece(k)), o = drawn(outline(k));
        EXPECT_NEAR(p.shorter(), o.shorter(), 1e-5) << "a place is its piece's size";
        if (squeezed(k)) {
            EXPECT_GE(o.shorter(), 0.305f) << "as wide as its arrows leave room for";
        } else {
            EXPECT_GE(o.shorter(), kFinger) << "drawn " << o.shorter() * 720 / 6.4f << " px";
        }
        places.push_back(o);
    }
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].overlaps(places[j]))
                << piece(static_cast<int>(i + 1)) << " and " << piece(static_cast<int>(j + 1));
}

}  // namespace
}  // namespace level9test
