#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

// The bytes of a canonical 44-byte-header RIFF/WAVE file: PCM, mono, 16-bit,
// at `sampleRate` (audio_format.h).
std::string encodeWav(const std::vector<std::int16_t>& samples);

// Writes the file as writeFileAtomically does (file_output.h).
void writeWavFile(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);

}  // namespace soundgen
