/*
 * Breaks whatever enters the trigger and, for known crack zones, plays out a fixed list of
 * effects. The entering object's name is looked up in kZones, and the actions of the matching row
 * run in order, either writing to the log or starting a particle system. The tables are constants,
 * so changing what a zone does means editing its kCrack array and not the handler.
 */
#include "game/levels/level1/CollisionScript.h"

#include <span>
#include <string>
#include <string_view>

#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

// What a zone does when it breaks, in order: a log line or a particle start.
struct CrackAction {
    enum Kind { Log, Start } kind;
    std::string_view what;
};
constexpr CrackAction logs(std::string_view line) { return {CrackAction::Log, line}; }
constexpr CrackAction starts(std::string_view particles) { return {CrackAction::Start, particles}; }

// The span only refers to its actions, so they must outlive the table; the kCrack arrays do, being
// constants at namespace scope.
struct CrackZone {
    std::string_view zone;
    std::span<const CrackAction> actions;
};

constexpr CrackAction kCrack1[] = {logs("crack1*******"), starts("crackParticle1"), starts("crackParticle2")};
// Order matters here: entering "crack2" starts particle 3, writes the log line, then starts 4 and
// 5.
constexpr CrackAction kCrack2[] = {starts("crackParticle3"), logs("crack2"), starts("crackParticle4"),
                                   starts("crackParticle5")};
constexpr CrackAction kCrack3[] = {starts("crackParticle6")};
constexpr CrackAction kCrack4[] = {starts("crackParticle7"), starts("crackParticle8")};
constexpr CrackAction kCrack5[] = {starts("crackParticle9")};
constexpr CrackAction kCrack6[] = {starts("crackParticle10"), starts("crackParticle11"), starts("crackParticle12")};
constexpr CrackAction kCrack7[] = {starts("crackParticle13"), starts("crackParticle14")};
constexpr CrackAction kCrack8[] = {starts("crackParticle15")};
constexpr CrackAction kCrack9[] = {starts("crackParticle16")};
constexpr CrackAction kCrack10[] = {starts("crackParticle17"), starts("crackParticle18")};
constexpr CrackAction kCrack11[] = {starts("crackParticle19"), starts("crackParticle20")};

constexpr CrackZone kZones[] = {
    {"crack1", kCrack1}, {"crack2", kCrack2},   {"crack3", kCrack3},   {"crack4", kCrack4},
    {"crack5", kCrack5}, {"crack6", kCrack6},   {"crack7", kCrack7},   {"crack8", kCrack8},
    {"crack9", kCrack9}, {"crack10", kCrack10}, {"crack11", kCrack11},
};

}  // namespace

void CollisionScript::onTriggerEnter(eng::Collider& other) {
    eng::Object& entering = other.object();
    log("Trigger " + object().name());
    log("Trigger " + entering.name());
    entering.destroy();  // at the end of the frame: its name can still be read below
    for (const CrackZone& z : kZones) {
        // Whole names are compared, so "crack1" does not match "crack10". An object that matches
        // no row is still destroyed, without particles.
        if (z.zone != entering.name()) continue;
        for (const CrackAction& a : z.actions) {
            if (a.kind == CrackAction::Log)
                log(std::string(a.what));
            else
                startParticles(a.what);
        }
        // Each zone name has one row, so the search ends at the first match.
        return;
    }
}

void CollisionScript::startParticles(std::string_view name) {
    auto& ps = find(name).require<eng::ParticleSystem>("particle system");
    if (!ps.isPlaying()) ps.play();
}

}  // namespace game
