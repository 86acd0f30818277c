#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

// The bytes of a canonical 44-byte-header RIFF/WAVE file: PCM, mono, 16-bit,
// at `sampleRate` (audio_format.h).
std::string encodeWav(const std::vector<std::int16_t>& samples);

// Writes the file through a temporary sibling and renames it into place, so a
// failed write never leaves a truncated WAV that the build takes as up to date.
// Throws std::runtime_error naming the path on failure.
void writeWavFile(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);

}  // namespace soundgen
