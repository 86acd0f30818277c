#include "engine/platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/platform/sdl/TextPainter.h"
#include "engine/platform/sdl/View.h"

namespace eng::sdl {

namespace {

using Rows = std::pair<int, int>;  // pixel rows first to end - 1 of the target

// Opaque rows of a copy fewer than this are drawn with the rest of it: a
// batch of their own would cost more than the blending they save.
constexpr int kMinUnblendedRows = 16;

// Rows of the target that are covered from edge to edge by opaque pixels:
// disjoint runs, in order.
class RowCover {
public:
    bool empty() const { return runs_.empty(); }
    bool covers(Rows r) const {
        for (const Rows& run : runs_)
            if (run.first <= r.first && r.second <= run.second) return true;
        return false;
    }
    // The runs of `r` that are not covered, in order.
    void uncovered(Rows r, std::vector<Rows>& out) const {
        out.clear();
        int at = r.first;
        for (const Rows& run : runs_) {
            if (run.second <= at) continue;
            if (run.first >= r.second) break;
            if (run.first > at) out.emplace_back(at, run.first);
            at = std::max(at, run.second);
        }
        if (at < r.second) out.emplace_back(at, r.second);
    }
    void add(Rows r) {
        if (r.first >= r.second) return;
        std::vector<Rows> merged;
        for (const Rows& run : runs_) {
            if (run.second < r.first || run.first > r.second)
                merged.push_back(run);
            else
                r = {std::min(r.first, run.first), std::max(r.second, run.second)};
        }
        merged.push_back(r);
        std::sort(merged.begin(), merged.end());
        runs_ = std::move(merged);
    }

private:
    std::vector<Rows> runs_;
};

// The pixel rows whose middles lie within [top, bottom) of the target.
Rows rowsWithin(float top, float bottom) {
    return {static_cast<int>(std::ceil(top - 0.5f)), static_cast<int>(std::ceil(bottom - 0.5f))};
}

// From the top to the bottom of a copy on the target, turned or not.
std::pair<float, float> extentOf(const DrawList::Copy& c) {
    if (c.angle == 0) return {c.dst.y, c.dst.y + c.dst.h};
    double turn = c.angle * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
    float px = c.dst.x + c.center.x, py = c.dst.y + c.center.y;
    float top = py, bottom = py;
    for (float x : {c.dst.x, c.dst.x + c.dst.w})
        for (float y : {c.dst.y, c.dst.y + c.dst.h}) {
            float turned = py + (x - px) * sn + (y - py) * cs;
            top = std::min(top, turned), bottom = std::max(bottom, turned);
        }
    return {top, bottom};
}

// The part of an unturned copy that lands between target heights `top` and
// `bottom` (within its dst): the same texture coordinates on the same pixels.
DrawList::Copy rowsPart(const DrawList::Copy& c, float top, float bottom) {
    DrawList::Copy part = c;
    float f0 = (top - c.dst.y) / c.dst.h, f1 = (bottom - c.dst.y) / c.dst.h;
    part.src.y = c.src.y + f0 * c.src.h;
    part.src.h = (f1 - f0) * c.src.h;
    part.dst.y = top;
    part.dst.h = bottom - top;
    part.center.y = c.center.y - (top - c.dst.y);
    return part;
}

// The target rows to which an unturned copy at full alpha gives only opaque
// pixels: where each pixel reads only texels of its opaque rows (its nearest
// texel, or the two rows a filtered sample blends).
void opaqueRowsOf(const DrawList::Copy& c, std::vector<Rows>& out) {
    out.clear();
    if (!c.shape || c.angle != 0 || c.tint.a != 255 || !(c.src.h > 0) || !(c.dst.h > 0)) return;
    float perTexel = c.dst.h / c.src.h;
    for (auto [first, end] : c.shape->opaqueRows) {
        float lo = static_cast<float>(first) + (c.nearest ? 0 : 0.5f);
        float hi = static_cast<float>(end) - (c.nearest ? 0 : 0.5f);
        lo = std::max(lo, c.src.y), hi = std::min(hi, c.src.y + c.src.h);
        if (hi <= lo) continue;
        // A thousandth of a pixel inwards, against rounding.
        Rows r = rowsWithin(c.dst.y + (lo - c.src.y) * perTexel + 1e-3f, c.dst.y + (hi - c.src.y) * perTexel - 1e-3f);
        if (r.first < r.second) out.push_back(r);
    }
}

const std::vector<Rows> kNothing;

}  // namespace

// From the last command to the first, keeping what is still seen (`kept_`
// fills in reverse): a command on rows that later ones cover is left out, one
// partly covered keeps the rows still seen, and an opaque copy from edge to
// edge covers its rows for the commands before it.
void DrawList::cull(float width, float height) {
    kept_.clear();
    RowCover cover;
    std::vector<Rows> seen, opaque;
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        const Command& cmd = *it;
        if (cmd.kind == Kind::Text) {
            kept_.push_back(cmd);
            continue;
        }
        const Copy& c = cmd.copy;
        auto [top, bottom] = extentOf(c);
        Rows rows = rowsWithin(top, bottom);
        rows = {std::max(rows.first, 0), std::min(rows.second, static_cast<int>(height))};
        if (rows.first >= rows.second || cover.covers(rows)) continue;  // no pixel of it is seen
        opaqueRowsOf(c, opaque);
        if (c.angle != 0) {
            kept_.push_back(cmd);
        } else {
            cover.uncovered(rows, seen);
            keepRows(cmd, {top, bottom}, rows, seen,
                     cmd.kind == Kind::Copy && c.blend != SDL_BLENDMODE_NONE ? opaque : kNothing);
        }
        if (c.angle == 0 && c.dst.x <= 0 && c.dst.x + c.dst.w >= width)
            for (const Rows& o : opaque) cover.add(o);
    }
    commands_.assign(kept_.rbegin(), kept_.rend());
}

// Keeps the rows `seen` of an unturned command on `rows` (from `extent`),
// its opaque ones without blending.
void DrawList::keepRows(const Command& cmd, std::pair<float, float> extent, Rows rows, const std::vector<Rows>& seen,
                        const std::vector<Rows>& opaque) {
    struct Piece {
        int first, end;
        bool solid;
    };
    std::vector<Piece> pieces;
    for (const Rows& s : seen) {
        int at = s.first;
        for (const Rows& o : opaque) {
            int a = std::max(o.first, at), b = std::min(o.second, s.second);
            if (b - a < kMinUnblendedRows) continue;
            if (a > at) pieces.push_back({at, a, false});
            pieces.push_back({a, b, true});
            at = b;
        }
        if (at < s.second) pieces.push_back({at, s.second, false});
    }
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
        Command part = cmd;
        if (p->first != rows.first || p->end != rows.second)
            part.copy = rowsPart(cmd.copy, std::max(extent.first, static_cast<float>(p->first)),
                                 std::min(extent.second, static_cast<float>(p->end)));
        if (p->solid) part.copy.blend = SDL_BLENDMODE_NONE;
        kept_.push_back(part);
    }
}

void DrawList::draw(QuadBatch& batch, TextPainter& texts, const View& view, bool thrifty) {
    if (thrifty) cull(view.width, view.height);
    for (const Command& cmd : commands_) {
        const Copy& c = cmd.copy;
        switch (cmd.kind) {
            case Kind::Copy:
                batch.copy(c.texture, c.width, c.height, c.src, c.dst, c.angle, c.center, c.flip, c.tint, c.blend);
                break;
            case Kind::Text:
                batch.flush();
                texts.draw(*cmd.text, view);
                break;
        }
    }
    batch.flush();
}

}  // namespace eng::sdl
