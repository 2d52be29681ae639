// Writes the working animation shown while a backup or restore runs:
//   qhyf_mkanim <output.gif>
// A ring of twelve dots whose bright head turns clockwise, as an endlessly
// looping animated GIF with a transparent background. Drawn here rather than
// kept as a binary file, so that the picture can be changed in code review.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;
constexpr int kFrames = 12;
constexpr int kDots = 12;
constexpr int kDelayHundredths = 8;
constexpr int kShades = 15; // palette entries 1..15; 0 is transparent
constexpr double kRing = 22.0;
constexpr double kDotRadius = 5.0;

void put16(std::string &out, int v)
{
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

// Pixel indices of one frame: dot i is brightest when it is the head.
std::vector<uint8_t> frame(int step)
{
    std::vector<uint8_t> pixels(kSize * kSize, 0);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kDots; ++i) {
        const double angle = 2 * pi * i / kDots - pi / 2;
        const double cx = kSize / 2.0 + kRing * std::cos(angle);
        const double cy = kSize / 2.0 + kRing * std::sin(angle);
        const int behind = ((step - i) % kDots + kDots) % kDots; // 0 = head
        const double strength = 0.2 + 0.8 * (1.0 - double(behind) / kDots);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::fmin(1.0, std::fmax(0.0, kDotRadius + 0.5 - d));
                const int shade = int(std::lround(cover * strength * kShades));
                if (shade > pixels[y * kSize + x])
                    pixels[y * kSize + x] = uint8_t(shade);
            }
        }
    }
    return pixels;
}

// LZW as the format requires, without compression: the code table is reset
// before it would grow past five-bit codes, so every code stays five bits.
std::string encode(const std::vector<uint8_t> &pixels)
{
    constexpr int kMinCodeSize = 4;
    constexpr unsigned kClear = 1u << kMinCodeSize;
    constexpr unsigned kEnd = kClear + 1;
    constexpr int kWidth = kMinCodeSize + 1;
    constexpr int kRun = 12; // literals between resets: the table stays below 32 entries

    std::string bytes;
    uint32_t buffer = 0;
    int bits = 0;
    auto emit = [&](unsigned code) {
        buffer |= code << bits;
        bits += kWidth;
        while (bits >= 8) {
            bytes += char(buffer & 0xff);
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % kRun == 0)
            emit(kClear);
        emit(pixels[i]);
    }
    emit(kEnd);
    if (bits > 0)
        bytes += char(buffer & 0xff);

    std::string out;
    out += char(kMinCodeSize);
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t n = std::min<size_t>(255, bytes.size() - at);
        out += char(n);
        out.append(bytes, at, n);
    }
    out += char(0);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qhyf_mkanim <output.gif>\n");
        return 2;
    }
    std::string gif = "GIF89a";
    put16(gif, kSize);
    put16(gif, kSize);
    gif += char(0xf3); // global table of 16 colours
    gif += char(0);
    gif += char(0);
    // Entry 0 is the window grey (transparent anyway); 1..15 blend towards green.
    const int bg[3] = {0xf0, 0xf0, 0xf0};
    const int fg[3] = {0x2e, 0x7d, 0x32};
    for (int i = 0; i <= kShades; ++i)
        for (int c = 0; c < 3; ++c)
            gif += char(bg[c] + (fg[c] - bg[c]) * i / kShades);
    // Loop for ever.
    gif += "\x21\xff\x0bNETSCAPE2.0\x03\x01";
    put16(gif, 0);
    gif += char(0);
    for (int f = 0; f < kFrames; ++f) {
        gif += "\x21\xf9\x04";
        gif += char(0x09); // restore to background, transparent index given
        put16(gif, kDelayHundredths);
        gif += char(0); // transparent index
        gif += char(0);
        gif += char(0x2c);
        put16(gif, 0);
        put16(gif, 0);
        put16(gif, kSize);
        put16(gif, kSize);
        gif += char(0);
        gif += encode(frame(f));
    }
    gif += char(0x3b);

    const std::string tmp = std::string(argv[1]) + ".part";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file.write(gif.data(), std::streamsize(gif.size()));
        if (!file) {
            std::fprintf(stderr, "qhyf_mkanim: cannot write %s\n", argv[1]);
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "qhyf_mkanim: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
