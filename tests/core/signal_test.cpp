// The one signal type: buttons, drag handlers and the world's event stream
// raise it; a change of subscribers made while it is raised counts from the
// next raise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace {

using ::testing::ElementsAre;

TEST(Signal, HandlersHearWhatIsRaisedInTheOrderTheySubscribedUntilUnsubscribed) {
    eng::Signal<int> s;
    std::vector<std::string> heard;
    int zero = 0;
    s.raise(zero);  // no subscriber: nothing happens
    int a = s.subscribe([&](int& v) { heard.push_back(std::string("a").append(std::to_string(v))); });
    s.subscribe([&](int& v) { heard.push_back(std::string("b").append(std::to_string(v))); });
    int one = 1, two = 2;
    s.raise(one);
    s.unsubscribe(a);
    s.raise(two);
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "b2"));
}

TEST(Signal, ChangesMadeWhileRaisedCountFromTheNextRaise) {
    eng::Signal<> s;
    std::vector<std::string> heard;
    int second = 0;
    s.subscribe([&] {
        heard.push_back("first");
        s.unsubscribe(second);  // already due in this raise: still called
        s.subscribe([&] { heard.push_back("late"); });
    });
    second = s.subscribe([&] { heard.push_back("second"); });
    s.raise();
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    heard.clear();
    s.raise();
    EXPECT_THAT(heard, ElementsAre("first", "late"));
}

TEST(Signal, AHandlerMayUnsubscribeItselfAndARaiseInsideARaiseSeesTheChange) {
    eng::Signal<> s;
    std::vector<std::string> heard;
    int self = 0, other = 0;
    bool nested = false;
    self = s.subscribe([&] {
        heard.push_back("self");
        s.unsubscribe(self);
        s.unsubscribe(other);
        if (!nested) {
            nested = true;
            s.raise();  // begun after both left: neither is called in it
        }
    });
    other = s.subscribe([&] { heard.push_back("other"); });
    s.raise();
    EXPECT_THAT(heard, ElementsAre("self", "other"));
    heard.clear();
    s.raise();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
