#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Vorbis's quality scale runs from -0.1 (smallest) to 1.0 (largest). At 0
// (about 36 kbit/s for these mono sounds, a fifteenth of their WAV size) the
// cues keep their level, their share of sound above 300 Hz and their loop
// seams (measures.h); the build checks every cue.
inline constexpr float vorbisQuality = 0.0F;

// The bytes of an Ogg Vorbis file holding the mono 16-bit sound at
// `sampleRate` (audio_format.h). The same samples give the same bytes.
// Throws std::runtime_error when the encoder refuses the settings.
std::string encodeOggVorbis(const std::vector<std::int16_t>& samples,
                            float quality = vorbisQuality);

// The samples an Ogg Vorbis file decodes to (the first channel), as a player
// hears them: 16-bit, clipped at full scale. Throws std::runtime_error
// naming `what` when the bytes are not a mono or stereo Vorbis stream at
// `sampleRate`.
std::vector<std::int16_t> decodeOggVorbis(const std::string& bytes, const std::string& what);

}  // namespace soundgen
