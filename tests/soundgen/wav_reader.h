/*
 * Decodes WAV bytes held in a string into header fields and 16-bit samples. The reader takes the
 * tags and numbers from fixed offsets and does not check their values, so a test can compare each
 * field itself.
 */
#pragma once

// Reads back the WAV files the generator writes, independently of its writer.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen::test {

struct WavFile {
    std::string riff, wave, fmt, data;  // chunk tags
    std::uint32_t riffSize = 0, fmtSize = 0, dataSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    std::uint32_t sampleRate = 0, byteRate = 0;
    std::vector<std::int16_t> samples;
};

inline std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
        // higher bits. Bytes 88 58 01 00 (hex) give 0x00015888, which is 88200.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + i)))
                 << (8 * i);
    }
    return value;
}

inline WavFile readWav(const std::string& bytes)
{
    // With 44 bytes present, the fixed-offset reads below stay in range.
    if (bytes.size() < 44) throw std::runtime_error("shorter than a WAV header");
    WavFile wav;
    wav.riff = bytes.substr(0, 4);
    wav.riffSize = readLittleEndian(bytes, 4, 4);
    wav.wave = bytes.substr(8, 4);
    wav.fmt = bytes.substr(12, 4);
    wav.fmtSize = readLittleEndian(bytes, 16, 4);
    wav.format = static_cast<std::uint16_t>(readLittleEndian(bytes, 20, 2));
    wav.channels = static_cast<std::uint16_t>(readLittleEndian(bytes, 22, 2));
    wav.sampleRate = readLittleEndian(bytes, 24, 4);
    wav.byteRate = readLittleEndian(bytes, 28, 4);
    wav.blockAlign = static_cast<std::uint16_t>(readLittleEndian(bytes, 32, 2));
    wav.bitsPerSample = static_cast<std::uint16_t>(readLittleEndian(bytes, 34, 2));
    wav.data = bytes.substr(36, 4);
    wav.dataSize = readLittleEndian(bytes, 40, 4);
    // Samples run to the end of the bytes, whatever dataSize says; an odd last byte is dropped.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(readLittleEndian(bytes, at, 2)));
    }
    return wav;
}

}  // namespace soundgen::test
