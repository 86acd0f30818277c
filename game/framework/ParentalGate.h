#pragma once

#include <optional>
#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Steps.h"
#include "game/framework/GameBehaviour.h"
#include "game/framework/GateCheck.h"

namespace eng {
class World;
}

namespace game {

// Whether the links that leave the game go through the grown-up's gate, and
// the random numbers its questions are drawn from: process-wide, set by the
// executable from --parental-gate and --gate-seed (by default a new seed each
// launch in a window, so that the first question is not always the same one).
// On unless it is told otherwise.
struct ParentalGateSettings {
    bool on = true;
    eng::Random questions{1};
};

// Opens `url` (the store's pages) through the grown-up's gate when the gate
// is on, at once when it is off. While a gate is up, no other link opens.
void leaveGame(eng::World& world, const std::string& url);
// Whether a gate is up now.
bool gateUp(const eng::World& world);

// Marks a button only a grown-up is to press (the gate's digit keys): the
// query of what the player can do now leaves it out, so that autoplay and
// the "show me" hand never press it; keyboard and controller play reach it.
class GrownUpsOnly : public eng::Component {};

// One digit key of the gate's pad: its step, its digit, and where it sits
// (world units from the middle of the gate).
struct GateKey {
    eng::StepName step;
    int digit;
    eng::Vec2 at;
};

// clang-format off
inline constexpr GateKey kGateKeys[] = {
    // step   digit  at (x, y)
    {"key1",  1,     {-2.8f, -0.2f}},
    {"key2",  2,     {-1.4f, -0.2f}},
    {"key3",  3,     {0.0f, -0.2f}},
    {"key4",  4,     {1.4f, -0.2f}},
    {"key5",  5,     {2.8f, -0.2f}},
    {"key6",  6,     {-2.8f, -1.55f}},
    {"key7",  7,     {-1.4f, -1.55f}},
    {"key8",  8,     {0.0f, -1.55f}},
    {"key9",  9,     {1.4f, -1.55f}},
    {"key0",  0,     {2.8f, -1.55f}},
};
// clang-format on

// The grown-up's gate before a link leaves the game: a card in front of the
// scene with a sum in drawn digits ("23 + 5 = ? ?"), a pad of ten round
// digit keys and a close button, and no word to read (GateCheck says what it
// asks and how it judges). The right two digits open the link and close the
// gate; a wrong digit closes it with no link, as do the close button and the
// back key. While it is up, a shield (TouchShield) in front of the scene
// takes every touch that misses the gate's keys, those on UI buttons too,
// so that nothing behind it acts; the scene goes on under it untouched, and
// closing it takes the gate's objects away and nothing else: the scene is as
// it was. Its objects are made here, in whatever scene asks for a link; their
// names ("gateKey3", "gateClose") and the log line it writes as it opens
// ("grown-up's gate: 23 + 5 = ?, before market://…") are for input scripts
// and tests.
class ParentalGate : public eng::Bound<ParentalGate, GameBehaviour> {
public:
    static constexpr const char* className = "ParentalGate";
    static constexpr const char* kObject = "ParentalGate";  // the gate's root, which carries this behaviour

    // Builds the gate for `url` in front of the scene, in the middle of the
    // main camera's view, and asks a new question.
    static void open(eng::World& world, std::string url);

    void update() override;  // the back key closes the gate
    void key(const GateKey& k);
    void close();

    const GateCheck& check() const { return *check_; }
    const std::string& url() const { return url_; }

private:
    void showTyped(int place, int digit);

    std::string url_;
    std::optional<GateCheck> check_;

public:
    static constexpr auto steps = eng::stepTable<ParentalGate>(
        {{"close", &ParentalGate::close}}, eng::rowSteps<&ParentalGate::key>(kGateKeys, &GateKey::step));
};

}  // namespace game
