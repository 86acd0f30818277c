#pragma once

#include <functional>
#include <string>

namespace eng {

// One thing that happened in the world, as tests and the trace see it.
// type is one of: call, log, sound, particles, tween, load, scene, ad, url, quit, fault.
struct Event {
    std::string type;
    std::string object;  // call, sound, particles, tween: the object's name
    std::string name;    // call: method; tween: kind; ad: the SDK call; log/fault: text; url: the url
    std::string action;  // sound: play/stop/clip; particles: play/stop; tween: start/complete/stop/pause/resume/replace
    int index = -1;      // load, scene: build index
    bool childDirected = false;  // ad
    long frame = 0;
    double t = 0;        // game seconds since start of play
};

using EventListener = std::function<void(const Event&)>;

}  // namespace eng
