/*
 * Converts between float samples and the bytes of a WAV file, and holds the file helpers the tool
 * uses for clips, keys and stamps. EncodeWav builds the whole file in memory through the
 * little-endian Put helpers, and DecodeWav walks the chunks with the matching Get helpers. Neither
 * touches the disk; WriteFileAtomically and ReadFile do that.
 */
#include "tools/sfxgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sfx {

namespace {

// Low byte first, as RIFF requires: 0x1234 becomes 34 12.
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Going through unsigned char matters where char is signed: a byte of 0xFF would otherwise widen
// to -1 and overwrite the other half. The caller checks that the bytes exist.
uint16_t Get16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}

uint32_t Get32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(Get16(b, at)) | static_cast<uint32_t>(Get16(b, at + 2)) << 16;
}

} // namespace

std::string EncodeWav(const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36. With 100 samples the data is 200 bytes, this field 236 and the file
    // 244.
    Put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within 16 bits. Full scale is 32767 both ways, so -1
        // gives -32767, and 0.5 gives 16383.5, rounded to 16384.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

WavInfo DecodeWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("not a RIFF/WAVE file");
    WavInfo info;
    info.riffSize = Get32(b, 4);
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Get32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // A longer fmt chunk is accepted; only its first 16 bytes are read and the rest is
            // skipped.
            if (size < 16 || body + 16 > b.size()) throw std::runtime_error("fmt chunk cut short");
            info.format = Get16(b, body);
            info.channels = Get16(b, body + 2);
            info.rate = Get32(b, body + 4);
            info.byteRate = Get32(b, body + 8);
            info.blockAlign = Get16(b, body + 12);
            info.bits = Get16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw std::runtime_error("data chunk before the fmt chunk");
            if (info.format != 1 || info.bits != 16) throw std::runtime_error("not 16-bit PCM");
            if (body + size > b.size()) throw std::runtime_error("data chunk cut short");
            info.dataBytes = size;
            // An odd trailing byte is dropped: 5 data bytes give 2 samples.
            info.samples.resize(size / 2);
            for (size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = static_cast<int16_t>(Get16(b, body + 2 * i));
            return info;
        }
        // Chunks are padded to an even length that their size does not count, so a chunk of 5
        // bytes is stepped over as 6.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("no data chunk");
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".part";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot write " + temp);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + temp);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot replace " + path);
    }
}

// Binary mode keeps the bytes unchanged, which the hash and the key comparison depend on. An empty
// file gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace sfx
