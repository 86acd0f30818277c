#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

// The kinds of event, as the trace names them (eventName).
enum class EventType { Call, Log, Sound, Particles, Tween, Load, Scene, Ad, Url, Quit, Fault, View };

// How much a line of the debug log matters: errors are shown as "error: TEXT"
// and echoed on stderr.
enum class Severity { Info, Error };

// One thing that happened in the world, as tests and the trace see it.
struct Event {
    EventType type = EventType::Log;
    std::string object;  // call, sound, particles, tween: the object's name
    std::string name;    // call: method; tween: kind; ad: the SDK call; log/fault: text; url: the url
    std::string action;  // sound: play/stop/clip; particles: play/stop; tween: start/complete/stop/pause/resume/replace
    int index = -1;      // load, scene: build index
    bool childDirected = false;          // ad
    Rect view;                           // view: the world rectangle the screen shows
    Severity severity = Severity::Info;  // log
    long frame = 0;
    double t = 0;  // game seconds since start of play
};

// "call", "log", "sound", ...: the name of the kind in the trace.
constexpr const char* eventName(EventType type) {
    switch (type) {
        case EventType::Call: return "call";
        case EventType::Log: return "log";
        case EventType::Sound: return "sound";
        case EventType::Particles: return "particles";
        case EventType::Tween: return "tween";
        case EventType::Load: return "load";
        case EventType::Scene: return "scene";
        case EventType::Ad: return "ad";
        case EventType::Url: return "url";
        case EventType::Quit: return "quit";
        case EventType::Fault: return "fault";
        case EventType::View: return "view";
    }
    return "?";
}

// A log event as a line of the debug log: its text, after "error: " for an error.
inline std::string logLine(const Event& e) { return e.severity == Severity::Error ? "error: " + e.name : e.name; }

using EventListener = std::function<void(const Event&)>;

}  // namespace eng
