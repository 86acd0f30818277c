/*
 * Checks the trace, which holds one JSON object per line, by parsing it back and comparing values,
 * so member order and spacing do not matter. The first test turns single events into lines with
 * TraceWriter::line. The second attaches a writer to a Harness world: logged events reach it by
 * themselves, while the watched objects are written when frameDone is called after a step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/Trace.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/headless/Harness.h"

using namespace eng;
using nlohmann::json;

namespace {

// A line that is not complete JSON makes json::parse throw, which fails the test. The newline
// after the last line adds no empty entry.
std::vector<json> lines(const std::string& text) {
    std::vector<json> r;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) r.push_back(json::parse(l));
    return r;
}

}  // namespace

TEST(Trace, WritesEachEventTypeWithItsFields) {
    // Pairs an event with the members its type adds to the common ones. The same Event field
    // appears under different keys: name is "method" for a call, "clip" for a sound and "kind" for
    // a tween. The view's floats must be written in short decimal form, since -5.6888885f widened
    // to double would not equal -5.6888885.
    const std::vector<std::pair<Event, json>> cases = {
        {{.type = EventType::Call, .object = "scene2", .name = "hit"}, {{"object", "scene2"}, {"method", "hit"}}},
        {{.type = EventType::Log, .name = "left 1  drag"}, {{"text", "left 1  drag"}}},
        {{.type = EventType::Log, .name = "message \"hit\" to \"btn\" has no receiver", .severity = Severity::Error},
         {{"text", "error: message \"hit\" to \"btn\" has no receiver"}}},
        {{.type = EventType::Sound, .object = "click", .name = "click", .action = "play"},
         {{"object", "click"}, {"action", "play"}, {"clip", "click"}}},
        {{.type = EventType::Particles, .object = "pr1", .action = "stop"}, {{"object", "pr1"}, {"action", "stop"}}},
        {{.type = EventType::Tween, .object = "btn1", .name = "scale", .action = "complete"},
         {{"object", "btn1"}, {"kind", "scale"}, {"action", "complete"}}},
        {{.type = EventType::Load, .index = 3}, {{"index", 3}}},
        {{.type = EventType::Scene, .index = 0}, {{"index", 0}}},
        {{.type = EventType::Ad, .name = "banner.load", .childDirected = true},
         {{"call", "banner.load"}, {"childDirected", true}}},
        {{.type = EventType::Url, .name = "market://details?id=x"}, {{"url", "market://details?id=x"}}},
        {{.type = EventType::Quit}, json::object()},
        {{.type = EventType::Fault, .name = "truck.step1: no active object named \"x\""},
         {{"text", "truck.step1: no active object named \"x\""}}},
        {{.type = EventType::View, .view = {-5.6888885f, -4.266667f, 5.6888885f, 4.266667f}},
         {{"left", -5.6888885}, {"bottom", -4.266667}, {"right", 5.6888885}, {"top", 4.266667}}},
    };
    for (const auto& [event, fields] : cases) {
        SCOPED_TRACE(eventName(event.type));
        Event e = event;
        e.frame = 12;
        // Times are written to six decimals, so this becomes 0.216667.
        e.t = 0.2166666716337204;
        json expected = {{"frame", 12}, {"t", 0.216667}, {"event", eventName(e.type)}};
        // Quit has no members of its own, so its line keeps just the three common ones.
        expected.update(fields);
        EXPECT_EQ(json::parse(TraceWriter::line(e)), expected);
    }
}

TEST(Trace, ListensToTheWorldAndWatchesObjectsAfterEachFrame) {
    Harness h;
    std::ostringstream out;
    h.load([](World& w) {
        Object& box = w.create("box");
        box.setPosition({1.5f, -0.1f, 2});
        box.setEulerAngles({0, 0, 90});
        box.setLocalScale({2, 0.5f, 1});
        auto& s = box.add<Sprite>();
        s.color = {1, 0.5f, 0.25f, 0};
        s.order = 7;
        // Has no Sprite, so its watch line must lack color and order.
        w.create("bare").setPosition({0, 1, 0});
    });
    {
        // The inner scope ends the writer while the world and the stream live on. "ghost" is never
        // created and must be reported as missing, not left out.
        TraceWriter trace(h.world(), out, {"box", "bare", "ghost"});
        h.world().log("hello");
        h.step();
        trace.frameDone();
        // Takes effect by the end of the next step, so the second frameDone no longer finds the
        // box.
        h.world().find("box").destroy();
        h.step();
        trace.frameDone();
    }
    h.world().log("after the writer is gone");  // not traced

    auto got = lines(out.str());
    // One log line and three watched objects in each of two frames: 1 + 2 * 3 = 7. A log line
    // written after the writer's end would make it 8.
    ASSERT_EQ(got.size(), 7u) << out.str();
    // Logged before the first step, hence time 0; the watch lines of the same frame come after it,
    // at 1/60 s.
    EXPECT_EQ(got[0], json::parse(R"({"frame":0,"t":0,"event":"log","text":"hello"})"));
    EXPECT_EQ(got[1], json::parse(R"({"frame":0,"t":0.016667,"event":"watch","object":"box",
        "pos":[1.5,-0.1,2],"rot":[0,0,90],"scale":[2,0.5,1],"color":[1,0.5,0.25,0],"order":7})"));
    EXPECT_EQ(got[2], json::parse(R"({"frame":0,"t":0.016667,"event":"watch","object":"bare",
        "pos":[0,1,0],"rot":[0,0,0],"scale":[1,1,1]})"));
    EXPECT_EQ(got[3], json::parse(R"({"frame":0,"t":0.016667,"event":"watch","object":"ghost","missing":true})"));
    EXPECT_EQ(got[4]["frame"], 1);
    EXPECT_EQ(got[4]["object"], "box");
    EXPECT_EQ(got[4]["missing"], true);  // destroyed at the end of frame 1
    EXPECT_EQ(got[5]["object"], "bare");
    // Searches the raw text because parsed numbers cannot show this: -0.0 equals 0 in the
    // comparisons above.
    EXPECT_EQ(out.str().find("-0.0"), std::string::npos) << "negative zero written: " << out.str();
}
