/*
 * Converts 16-bit mono samples to an Ogg Vorbis stream held in a string, and such streams back to
 * samples. Encoding follows the order libvorbis demands: set up the encoder, write the headers,
 * feed blocks and drain them, signal the end, flush the last page. Decoding lets vorbisfile read
 * the string through callbacks that imitate file access. Errors that are detected surface as
 * std::runtime_error.
 */
#include "soundgen/vorbis.h"

#include "soundgen/audio_format.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace soundgen {
namespace {

// One Ogg stream per file: its serial number only has to be the same every run.
constexpr int streamSerial = 1;
constexpr int blockFrames = 1024;  // samples handed to the encoder at a time

// libvorbis's encoder state, cleared in the reverse order of its set-up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;

    explicit Encoder(float quality)
    {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
            // The destructor doesn't run for a constructor that throws, so info has to be cleared
            // here.
            vorbis_info_clear(&info);
            throw std::runtime_error("the Vorbis encoder refuses quality " +
                                     std::to_string(quality) + " for mono at " +
                                     std::to_string(sampleRate) + " Hz");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, streamSerial);
        analysing = true;
    }
    ~Encoder()
    {
        if (!analysing) return;
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The library's structs own memory and point at each other (dsp at info, block at dsp), so a
    // copy would refer to the original and free its memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// A page only points into the stream's own buffers, so its bytes are copied before the next call
// on the stream can overwrite them.
void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Encodes what the encoder holds and appends every page that is full.
void drain(Encoder& e, std::string& out)
{
    ogg_packet packet;
    ogg_page page;
    // One block may yield several packets, and packets gather in the stream until a page is full.
    // A page that is only partly filled stays there for a later call or the final flush.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is requested here, because the bitrate manager takes the block and hands out
        // the packets below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) appendPage(out, page);
        }
    }
}

// vorbisfile's reader over bytes in memory.
struct Memory {
    // Not owned: the string must outlive the reader.
    const std::string* bytes = nullptr;
    // Stays between 0 and the string's size, so the subtraction in readMemory can't wrap around.
    std::size_t at = 0;
};

// Follows fread: it returns the number of items, and 0 at the end. With 10 bytes left, a request
// for 8192 items of 1 byte copies 10 and returns 10.
std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source)
{
    auto& m = *static_cast<Memory*>(source);
    const std::size_t n = std::min(size * count, m.bytes->size() - m.at);
    std::memcpy(into, m.bytes->data() + m.at, n);
    m.at += n;
    return size == 0 ? 0 : n / size;
}

// Follows fseek: a target outside the string returns -1 and leaves the position unchanged; the end
// itself is allowed.
int seekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto& m = *static_cast<Memory*>(source);
    const auto size = static_cast<ogg_int64_t>(m.bytes->size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(m.at);
    if (whence == SEEK_END) to += size;
    if (to < 0 || to > size) return -1;
    m.at = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// Full scale, 1.0, becomes 32768 and is clamped to 32767. Lossy decoding can also overshoot the
// original peaks, and without the clamp the cast would go out of range.
std::int16_t toSample(float x)
{
    const float scaled = std::round(x * 32768.0F);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0F, 32767.0F));
}

}  // namespace

std::string encodeOggVorbis(const std::vector<std::int16_t>& samples, float quality)
{
    Encoder e(quality);
    std::string out;
    ogg_packet identification, comments, codebooks;
    // The decoder needs these three packets, in this order, before any audio.
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers stand on pages of their own, as players expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);

    for (std::size_t at = 0; at < samples.size(); at += blockFrames) {
        // The last block may be shorter: 2500 samples go in as 1024, 1024 and 452.
        const std::size_t n = std::min<std::size_t>(blockFrames, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            buffer[0][i] = static_cast<float>(samples[at + i]) / 32768.0F;
        // Tells the encoder how much of the buffer was really filled; it must follow each
        // vorbis_analysis_buffer call.
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        drain(e, out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end: the last packet carries the exact length
    // Signalling the end releases the audio the encoder was still holding back; the flush below
    // then writes out the page left unfilled.
    drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
    return out;
}

std::vector<std::int16_t> decodeOggVorbis(const std::string& bytes, const std::string& what)
{
    Memory memory{&bytes, 0};
    // The null entry is the close function, as a string in memory needs no closing.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
        throw std::runtime_error(what + ": is not an Ogg Vorbis stream");
    }
    std::vector<std::int16_t> samples;
    const vorbis_info* info = ov_info(&file, -1);
    // Faults are noted rather than thrown at once, so that ov_clear below runs on every path that
    // reports one.
    std::string fault;
    if (!info || info->rate != sampleRate || info->channels < 1 || info->channels > 2) {
        fault = what + ": expected mono or stereo at " + std::to_string(sampleRate) + " Hz";
    }
    for (;;) {
        if (!fault.empty()) break;
        float** pcm = nullptr;
        int section = 0;
        // Returns the samples per channel that were decoded, often fewer than asked for; 0 is the
        // end and a negative value an error.
        const long n = ov_read_float(&file, &pcm, blockFrames, &section);
        if (n == 0) break;
        if (n < 0) {
            fault = what + ": the Vorbis stream is damaged";
            break;
        }
        // Only the first channel is kept, so a stereo stream yields its left side and not a mix of
        // both.
        for (long i = 0; i < n; ++i) samples.push_back(toSample(pcm[0][i]));
    }
    ov_clear(&file);
    if (!fault.empty()) throw std::runtime_error(fault);
    return samples;
}

}  // namespace soundgen
