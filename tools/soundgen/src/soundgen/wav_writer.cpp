/*
 * Builds the whole WAVE file as one byte string, header first and then the samples, and passes it
 * to writeFileAtomically in a single call.
 */
#include "soundgen/wav_writer.h"

#include "soundgen/audio_format.h"
#include "soundgen/file_output.h"

namespace soundgen {
namespace {

constexpr std::uint32_t channels = 1;
constexpr std::uint32_t bitsPerSample = 16;
constexpr std::uint32_t bytesPerFrame = channels * bitsPerSample / 8;

// RIFF is little-endian whatever the host is.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: 0x1234 over 2 bytes goes out as 34 12.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

}  // namespace

std::string encodeWav(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerFrame);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes, so it is 44 - 8 = 36 plus the data; one
    // sample gives 38.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);  // fmt chunk size for plain PCM
    putLittleEndian(out, 1, 2);   // format tag: PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * bytesPerFrame, 4);
    putLittleEndian(out, bytesPerFrame, 2);
    putLittleEndian(out, bitsPerSample, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        // The unsigned cast keeps the two's-complement bits: -2 becomes 0xFFFE, stored as FE FF.
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

void writeWavFile(const std::filesystem::path& path, const std::vector<std::int16_t>& samples)
{
    writeFileAtomically(path, encodeWav(samples));
}

}  // namespace soundgen
