// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the three cues the card plays as small WAV files (16-bit mono PCM) into the folder given
// on the command line. Run at build time, so the program ships sounds it made itself.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

struct Note {
    double frequency; // hertz
    double start;     // seconds
    double length;    // seconds
};

// Soft bell-like notes: a quick rise, a decay to nothing, a touch of the octave above.
std::vector<double> render(std::initializer_list<Note> notes, double loudness) {
    double end = 0;
    for (const Note& note : notes) {
        end = std::max(end, note.start + note.length);
    }
    std::vector<double> samples(static_cast<std::size_t>(end * kSampleRate) + 1, 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start * kSampleRate);
        const auto count = static_cast<std::size_t>(note.length * kSampleRate);
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double rise = std::min(1.0, t / 0.005);
            const double fall = std::exp(-4.0 * t / note.length) * (1.0 - t / note.length);
            const double phase = 2 * std::numbers::pi * note.frequency * t;
            samples[first + i] += rise * fall * (std::sin(phase) + 0.25 * std::sin(2 * phase));
        }
    }
    for (double& sample : samples) {
        sample *= loudness / 1.25;
    }
    return samples;
}

void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool writeWav(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    writeLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLittleEndian(out, 16, 4);              // size of the format block
    writeLittleEndian(out, 1, 2);               // PCM
    writeLittleEndian(out, 1, 2);               // mono
    writeLittleEndian(out, kSampleRate, 4);     // samples a second
    writeLittleEndian(out, kSampleRate * 2, 4); // bytes a second
    writeLittleEndian(out, 2, 2);               // bytes a sample
    writeLittleEndian(out, 16, 2);              // bits a sample
    out.write("data", 4);
    writeLittleEndian(out, dataBytes, 4);
    for (double sample : samples) {
        const double clamped = std::max(-1.0, std::min(1.0, sample));
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767));
        writeLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cue_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // A number on a ticked card: one short high pip, heard often, so quiet.
    const bool numberWritten =
        writeWav(folder + "/number-on-card.wav", render({{1046.5, 0, 0.09}}, 0.3));
    // One to go: two notes rising, to stand out from the pip.
    const bool oneToGoWritten =
        writeWav(folder + "/one-to-go.wav", render({{784.0, 0, 0.12}, {1174.7, 0.11, 0.18}}, 0.4));
    // A claim sent: a rising chord, note after note.
    const bool claimWritten = writeWav(
        folder + "/claim-sent.wav",
        render({{523.3, 0, 0.3}, {659.3, 0.07, 0.3}, {784.0, 0.14, 0.3}, {1046.5, 0.21, 0.3}},
               0.35));
    if (!numberWritten || !oneToGoWritten || !claimWritten) {
        std::fprintf(stderr, "make_cue_sounds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
