/*
 * Writes each event of a world as a JSON line at the moment it is emitted, and the state of the
 * watched objects when frameDone is called after a step. Both kinds of line begin with the same
 * head, and the ordered JSON type keeps fields in the order they are put in. Events and watch
 * lines share one stream, so the events of a step come before its watch lines.
 */
#include "engine/automation/Trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/graphics/Sprite.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest text, as the double the JSON writer then writes so:
// 0.1f is written 0.1, not 0.10000000149011612; -0 is written 0.
double tidy(float v) { return parseNumber<double>(shortestText(v)).value_or(0); }

// Takes off the noise of summed frame times: 0.30000000000000004 is written 0.3.
double micro(double t) { return std::round(t * 1e6) / 1e6; }

Json vec(Vec3 v) { return Json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

Json head(long frame, double t, const char* event) {
    Json j;
    j["frame"] = frame;
    j["t"] = micro(t);
    j["event"] = event;
    return j;
}

// One JSON line; text that is not UTF-8 (an object's name) is written with replacement characters.
std::string text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A sound without a clip gets no "clip" field at all, rather than an empty one.
void putIfSet(Json& j, const char* key, const std::string& v) {
    if (!v.empty()) j[key] = v;
}

// The fields of each event type.
void putFields(Json& j, const Event& e) {
    switch (e.type) {
        case EventType::Call:
            j["object"] = e.object;
            j["method"] = e.name;
            break;
        case EventType::Log: j["text"] = logLine(e); break;
        case EventType::Fault: j["text"] = e.name; break;
        case EventType::Sound:
            j["object"] = e.object;
            j["action"] = e.action;
            putIfSet(j, "clip", e.name);
            break;
        case EventType::Particles:
            j["object"] = e.object;
            j["action"] = e.action;
            break;
        case EventType::Tween:
            j["object"] = e.object;
            j["kind"] = e.name;
            j["action"] = e.action;
            break;
        case EventType::Load:
        case EventType::Scene: j["index"] = e.index; break;
        case EventType::Ad:
            j["call"] = e.name;
            j["childDirected"] = e.childDirected;
            break;
        case EventType::Url: j["url"] = e.name; break;
        case EventType::Quit: break;
        case EventType::View:
            j["left"] = tidy(e.view.x0);
            j["bottom"] = tidy(e.view.y0);
            j["right"] = tidy(e.view.x1);
            j["top"] = tidy(e.view.y1);
            break;
    }
}

}  // namespace

TraceWriter::TraceWriter(World& world, std::ostream& out, std::vector<std::string> watched)
    : world_(world), out_(out), watched_(std::move(watched)) {
    // The callback holds this, so the writer must stay at its address and be taken off the world
    // before it goes. The world and the stream have to outlive it.
    listener_ = world_.addListener([this](const Event& e) { out_ << line(e) << '\n'; });
}

TraceWriter::~TraceWriter() {
    world_.removeListener(listener_);
    out_.flush();
}

std::string TraceWriter::line(const Event& e) {
    Json j = head(e.frame, e.t, eventName(e.type));
    putFields(j, e);
    return text(j);
}

void TraceWriter::frameDone() {
    // The frame just stepped; the world's counter has already moved on.
    long frame = world_.time().frame - 1;
    // After the first step the counter is 1 and the lines say frame 0, while the time is the one
    // reached after the step.
    for (const auto& name : watched_) watch(name, frame, world_.time().time);
    out_.flush();
}

void TraceWriter::watch(const std::string& name, long frame, double t) {
    Json j = head(frame, t, "watch");
    j["object"] = name;
    // Looked up afresh each frame, so an object that goes is reported missing from then on and one
    // that comes back is written again.
    const Object* o = world_.tryFind(name);
    if (!o) {
        j["missing"] = true;
    } else {
        j["pos"] = vec(o->position());
        j["rot"] = vec(o->eulerAngles());
        j["scale"] = vec(o->localScale());
        if (const auto* s = o->get<Sprite>()) {
            j["color"] = Json::array({tidy(s->color.r), tidy(s->color.g), tidy(s->color.b), tidy(s->color.a)});
            j["order"] = s->order;
        }
    }
    out_ << text(j) << '\n';
}

}  // namespace eng
