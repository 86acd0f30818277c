#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A particle emitter. The runtime simulates it; renderers draw `particles()`.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;  // world units
        Vec3 velocity;
        float age = 0, lifetime = 1;
        float rotation = 0;
    };

    // Editor-set settings.
    std::string frame = "fx/spark";  // texture of each particle
    float duration = 1;              // seconds of emission per play
    bool looping = false;
    bool playOnAwake = false;
    int burst = 20;        // particles emitted at once when play starts
    float rate = 0;        // particles per second while emitting
    float lifetime = 1;    // seconds, each particle lives lifetime * [0.7, 1]
    float speed = 3;       // world units per second, random direction within `spread`
    float spread = 360;    // degrees around `direction`
    float direction = 90;  // degrees, 90 = up
    float gravity = 4;     // world units per second squared, downwards
    float startSize = 0.25f, endSize = 0.05f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    int order = 100;  // sorting order of the particles
    int maxParticles = 300;

    void play();
    void stop();  // stops emitting; live particles fade out
    bool isPlaying() const;
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    float sizeAt(const Particle& p) const;
    Color colorAt(const Particle& p) const;

protected:
    void wake() override {
        if (playOnAwake) play();
    }

private:
    void emit(int n);
    bool emitting_ = false;
    float elapsed_ = 0;
    float carry_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace eng
