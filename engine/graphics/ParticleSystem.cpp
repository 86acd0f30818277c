/*
 * Emits particles in a burst and then at a steady rate, moves and ages them, and derives their
 * size and colour from their age. play opens the emission, simulate must then run every frame to
 * carry it on, and stop ends the emission but leaves live particles to run out. Random draws come
 * from the world's shared generator, so emitting shifts the sequence for its other users.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {

void ParticleSystem::play() {
    world().emit({.type = EventType::Particles, .object = object().name(), .action = "play"});
    emitting_ = true;
    // Particles left from an earlier play stay alive and count towards maxParticles.
    elapsed_ = 0;
    carry_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    world().emit({.type = EventType::Particles, .object = object().name(), .action = "stop"});
    emitting_ = false;
}

bool ParticleSystem::isPlaying() const { return emitting_ || !particles_.empty(); }

// The cap cuts a burst short: with 290 of 300 alive, a burst of 20 adds 10.
void ParticleSystem::emit(int n) {
    Random& rng = world().random();
    Vec3 origin = object().position();
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // With draws from 0 to 1, direction 90 and spread 60 give angles from 60 to 120 degrees.
        float a = (direction + (rng.value() - 0.5f) * spread) * kDegToRad;
        float v = speed * (0.5f + 0.5f * rng.value());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(a) * v, std::sin(a) * v, 0};
        p.lifetime = lifetime * (0.7f + 0.3f * rng.value());
        p.rotation = rng.value() * 360;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (emitting_) {
        elapsed_ += dt;
        if (rate > 0) {
            // Whole particles are emitted, the fraction carries over; what
            // finds no room is dropped, so the count never leaves the int range.
            carry_ += rate * dt;
            int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
            float whole = std::floor(carry_);
            // At rate 50 and dt 0.05 an empty carry becomes 2.5: two particles go out and 0.5
            // waits for the next frame.
            if (whole < static_cast<float>(room)) {
                carry_ -= whole;
                emit(static_cast<int>(whole));
            } else {
                // The fraction goes too, so no backlog builds up while the system is full.
                carry_ = 0;
                emit(room);
            }
        }
        if (elapsed_ >= duration) {
            if (looping) {
                elapsed_ = 0;
                emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    // Particles emitted earlier in this call are aged and moved by the same dt.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleSystem::sizeAt(const Particle& p) const { return lerp(startSize, endSize, clamp01(p.age / p.lifetime)); }

Color ParticleSystem::colorAt(const Particle& p) const {
    float t = clamp01(p.age / p.lifetime);
    return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t), lerp(startColor.b, endColor.b, t),
            lerp(startColor.a, endColor.a, t)};
}

}  // namespace eng
