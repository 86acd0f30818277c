#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class World;

// Writes what happens in a world as JSON lines, one object a line, each with
// "frame" (the frame it happened in, from 0), "t" (game seconds, to the
// microsecond) and "event", then the event's own fields:
//   call      object, method           particles  object, action (play/stop)
//   log       text                     tween      object, kind, action
//   sound     object, action, clip     load/scene index
//   ad        call, childDirected      url        url
//   quit      -                        fault      text
//   view      left, bottom, right, top (the world rectangle in view)
// and, after each frame, one "watch" line per watched name:
//   object, pos [x,y,z], rot [x,y,z] (world Euler degrees), scale [x,y,z]
//   (local), color [r,g,b,a] and order (only with a sprite), or "missing": true.
class TraceWriter {
public:
    TraceWriter(World& world, std::ostream& out, std::vector<std::string> watched = {});
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // After each step: the watch lines of the frame just done, then a flush,
    // so that a run that is killed keeps every frame it finished.
    void frameDone();

    // One event as its JSON line (without the newline).
    static std::string line(const Event& e);

private:
    void watch(const std::string& name, long frame, double t);

    World& world_;
    std::ostream& out_;
    std::vector<std::string> watched_;
    int listener_ = 0;
};

}  // namespace eng
