// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one fuzz target over many generated inputs, so that every test run exercises the targets
// without libFuzzer: first a few very large files, then short inputs made of random bytes, of
// pieces that mean something to the readers, and of good files with a few bytes changed.
//
//   fuzz_<target>_inputs [count [seed [corpus-folder]]]
//
// Every file of the corpus folder, when given, is an input too: what libFuzzer found worth
// keeping, failures found and mended among them.
//
// A failing check aborts; the input that broke it is left in fuzz-failure.bin in the working
// folder, ready to be fed to the libFuzzer build of the same target.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
const std::string* current = nullptr;

extern "C" void keepFailingInput(int) {
    if (current) {
        const int fd = ::open("fuzz-failure.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const auto written = ::write(fd, current->data(), current->size());
            ::close(fd);
        }
        static const char note[] = "input kept in fuzz-failure.bin\n";
        [[maybe_unused]] const auto noted = ::write(2, note, sizeof note - 1);
    }
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void run(const std::string& input) {
    current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    current = nullptr;
}

const std::vector<std::string> kPieces = {
    "\r\n",
    "\r\n",
    "\n",
    "\r",
    " ",
    "  ",
    "\t",
    std::string(1, '\0'),
    "0",
    "1",
    "7",
    "13",
    "75",
    "76",
    "80",
    "99",
    "-",
    "+",
    ".",
    "-300",
    "9100",
    "15200",
    "27800",
    "35",
    "2147483647",
    "2147483648",
    "-2147483649",
    "99999999999",
    "True",
    "true",
    "TRUE",
    "False",
    "yes",
    "Kobi Lask Bingo",
    "33023",
    "16711680",
    "\xA0",
    "\xA1",
    "\x8E",
    "\x8F",
    "\x81",
    "\xFF",
    "\xE9",
    "***\xA0Kobi Lask B\xA1ngo Ca\x8E\x8F"
    "er\xA0***",
    "YOUR HOST IS ",
    "your host is ",
    "STARTING NEW GAME",
    "starting new game",
    "Ann: ",
    ": ",
    " B - 7 ",
    " O - 75 ",
    "6",
    "6.0",
    " 6 ",
    "-0",
    "0.50",
    "1e5",
    ":Sam!u@h PRIVMSG #bingo :",
    ":irc.test 001 Bea :",
    "PING :",
    " NICK :",
    "\x01"
    "ACTION ",
    "@time=1 ",
    "\xC3\xA9",
    "\xE2\x82",
    "*** BINGO ***",
};

std::string goodSettings() {
    return "1500\r\n3000\r\n5700\r\nAnn's Card\r\n255\r\n65280\r\nTrue\r\nFalse\r\n3\r\n";
}

std::string goodCards() {
    std::string file;
    for (int cell = 1; cell <= 200; ++cell) {
        const int p = (cell - 1) % 25 + 1;
        file += (cell <= 50 ? (p == 13 ? std::string("99")
                                       : std::to_string(15 * ((p - 1) / 5) + (p - 1) % 5 + 1))
                            : std::string()) +
                "\r\n";
    }
    return file;
}

std::string goodChat() {
    return "***\xA0Kobi Lask B\xA1ngo Ca\x8E\x8F"
           "er\xA0***\r\nAnn: your host is Ann\r\n"
           "Ann: STARTING NEW GAME\r\nAnn: ( B - 7 )\r\n   \r\nBob: hi\nthere\r\n";
}

class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : random_(seed) {}

    std::vector<std::string> large() {
        std::string garbage(10u << 20, '\0');
        for (char& c : garbage) {
            c = static_cast<char>(random_() & 0xFF);
        }
        std::string manyLines;
        while (manyLines.size() < (2u << 20)) {
            manyLines += piece() + "\r\n";
        }
        return {garbage, std::string(10u << 20, '7'), std::string(70'000, 'A') + "\r\n1\r\n",
                manyLines};
    }

    std::string next() {
        switch (below(4)) {
        case 0:
            return randomBytes(below(2) ? below(16) : below(400));
        case 1:
            return soup();
        case 2:
            return lines();
        default:
            return changed(below(3) == 0 ? goodSettings() : (below(2) ? goodCards() : goodChat()));
        }
    }

private:
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

    std::string randomBytes(std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random_() & 0xFF);
        }
        return bytes;
    }

    std::string number() {
        const long long n = static_cast<long long>(random_() % 200001) - 100000;
        return std::to_string(below(4) == 0 ? n : n % 100);
    }

    std::string piece() {
        switch (below(5)) {
        case 0:
            return number();
        case 1:
            return randomBytes(1 + below(6));
        default:
            return kPieces[below(kPieces.size())];
        }
    }

    std::string soup() {
        std::string text;
        for (std::size_t n = below(40); n > 0; --n) {
            text += piece();
        }
        return text;
    }

    std::string lines() {
        static const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", ""};
        std::string text;
        const std::size_t count = below(4) == 0 ? below(230) : below(12);
        for (std::size_t n = 0; n < count; ++n) {
            for (std::size_t k = 1 + below(2); k > 0; --k) {
                text += piece();
            }
            text += ends[below(std::size(ends))];
        }
        return text;
    }

    std::string changed(std::string text) {
        for (std::size_t n = 1 + below(4); n > 0; --n) {
            const std::size_t at = text.empty() ? 0 : below(text.size());
            switch (below(4)) {
            case 0:
                if (!text.empty()) {
                    text[at] = static_cast<char>(random_() & 0xFF);
                }
                break;
            case 1:
                text.insert(at, piece());
                break;
            case 2:
                text.erase(at, below(8));
                break;
            default:
                text.resize(at);
                break;
            }
        }
        return text;
    }

    std::mt19937_64 random_;
};
} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20'240'611;
    std::signal(SIGABRT, keepFailingInput);

    Inputs inputs(seed);
    for (const std::string& input : inputs.large()) {
        run(input);
    }
    run(goodSettings());
    run(goodCards());
    run(goodChat());
    for (long i = 0; i < count; ++i) {
        run(inputs.next());
    }
    long kept = 0;
    if (argc > 3) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[3])) {
            std::ifstream file(entry.path(), std::ios::binary);
            run(std::string(std::istreambuf_iterator<char>(file),
                            std::istreambuf_iterator<char>()));
            ++kept;
        }
    }
    std::printf("%ld generated inputs (seed %llu), 7 fixed ones and %ld of the corpus: every check "
                "held\n",
                count, static_cast<unsigned long long>(seed), kept);
    return 0;
}
