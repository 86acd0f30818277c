#pragma once

namespace soundgen {

// Every generated file is 44100 Hz, 16-bit, mono PCM: the runtime's mixer format.
inline constexpr int sampleRate = 44100;

}  // namespace soundgen
