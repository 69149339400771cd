// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/byte_scan.h"

#include <QTest>
#include <cstring>
#include <random>
#include <string>
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

// Registering the enum lets the instruction sets travel through a QTest data column and come back
// out through QFETCH.
Q_DECLARE_METATYPE(ByteScan::Instructions)

namespace {

// The sums by their definition: each step of 64 bytes as eight little-endian 64-bit numbers.
void addPlain(ByteScan::StepSums& sums, const char* text, qsizetype steps) {
    // Counts only whole steps. The caller passes the step count it expects, so the bytes after the
    // last full 64 are never read here.
    for (qsizetype k = 0; k < steps; ++k) {
        for (std::size_t lane = 0; lane < 8; ++lane) {
            quint64 number = 0;
            for (int b = 7; b >= 0; --b) {
                // Counting b down from 7 shifts byte 0 of each lane into the lowest bits, which
                // makes the number little-endian. For example, bytes 01 02 00 00 00 00 00 00 give
                // 0x0201.
                number = number << 8 | quint64(quint8(text[k * 64 + qsizetype(lane) * 8 + b]));
            }
            sums.values[lane] += number;
            // The second sums add the running first sum after every step, so earlier steps weigh
            // more. Starting from zero with lane values a and then b, the first sum ends at a+b
            // and the second at a+(a+b) = 2a+b.
            sums.values[8 + lane] += sums.values[lane];
        }
    }
}

bool pairAt(const std::string& text, qsizetype i, const ByteScan::BytePair& pair) {
    const auto same = [&pair](char byte, char wanted) {
        // ORing 0x20 into both bytes folds ASCII capitals onto small letters, for example 'G'
        // (0x47) onto 'g' (0x67). Any two bytes that differ only in that bit match as well.
        return pair.anyCase ? (byte | 0x20) == (wanted | 0x20) : byte == wanted;
    };
    // A pair matches at i when its first byte sits at i and its second at i+distance. The caller
    // keeps i+distance inside the text.
    return same(text[std::size_t(i)], pair.first) &&
           same(text[std::size_t(i + pair.distance)], pair.second);
}

#ifdef Q_OS_UNIX
// Two pages, the second one unreadable: a text placed to end just before it shows whether a
// scan reads where it must not.
class PageBeforeAGap {
public:
    PageBeforeAGap() {
        // Both pages are the system page size, so the gap starts exactly at a page boundary.
        const long page = sysconf(_SC_PAGESIZE);
        size_ = std::size_t(page);
        void* memory =
            mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // If mmap fails, memory_ stays null and ready() reports false, which the test checks
        // before placing any text.
        if (memory != MAP_FAILED) {
            memory_ = static_cast<char*>(memory);
            mprotect(memory_ + size_, size_, PROT_NONE);
        }
    }
    ~PageBeforeAGap() {
        if (memory_) {
            // Unmaps both pages as one region, the same length that was mapped.
            munmap(memory_, 2 * size_);
        }
    }
    // Where text must start so that its NUL is the page's last byte.
    char* place(const std::string& text) {
        // The text must be shorter than a page. With a 4096-byte page and 10 bytes of text, start
        // is offset 4085, the text fills 4085..4094 and the NUL lands on 4095.
        char* start = memory_ + size_ - text.size() - 1;
        std::memcpy(start, text.c_str(), text.size() + 1);
        return start;
    }
    bool ready() const { return memory_ != nullptr; }

private:
    char* memory_ = nullptr;
    std::size_t size_ = 0;
};
#endif

} // namespace

class ByteScanTest : public QObject {
    Q_OBJECT

    void addInstructionRows() {
        QTest::addColumn<ByteScan::Instructions>("instructions");
        // Row names are picked by the enum's integer value, so this array follows the order of the
        // enum's values.
        const char* names[] = {"plain loops", "SSE2", "AVX2"};
        // Only the instruction sets this machine offers get a row.
        for (ByteScan::Instructions i : ByteScan::availableInstructions()) {
            QTest::newRow(names[int(i)]) << i;
        }
    }

private slots:
    // cleanup runs after every test function and sets back the last available entry, so one test's
    // choice does not carry into the next.
    void cleanup() { ByteScan::useInstructions(ByteScan::availableInstructions().back()); }

    void stepsAreSummedAndCopiedUpToTheEnd_data() { addInstructionRows(); }
    void stepsAreSummedAndCopiedUpToTheEnd() {
        QFETCH(ByteScan::Instructions, instructions);
        ByteScan::useInstructions(instructions);
        std::mt19937 random(7);
        // 3000 bytes cover a start below 64, a length below 2000 and the closing NUL.
        std::string buffer(3000, '\0');
        for (int round = 0; round < 400; ++round) {
            const std::size_t start = random() % 64;
            const std::size_t length = random() % 2000;
            for (std::size_t i = 0; i < length; ++i) {
                // Bytes are drawn from 1..255, so the only NUL the scan can meet is the one
                // written at start+length.
                buffer[start + i] = char(1 + random() % 255);
            }
            buffer[start + length] = '\0';
            const char* text = buffer.data() + start;
            // The limit runs from 0 to 39 steps, so it sometimes falls below and sometimes above
            // the number of whole steps the text holds.
            const qsizetype limit = qsizetype(random() % 40);
            // Only whole 64-byte steps before the NUL count, capped by the limit. A length of 130
            // with a limit of 5 gives 2 steps; with a limit of 1 it gives 1.
            const qsizetype expectedSteps = std::min(qsizetype(length) / 64, limit);
            ByteScan::StepSums sums; // carrying on from earlier sums
            // Random starting values check that addSteps adds to the sums it is given instead of
            // starting over.
            for (quint64& value : sums.values) {
                value = quint64(random()) << 32 | random();
            }
            ByteScan::StepSums expected = sums;
            addPlain(expected, text, expectedSteps);
            // Filling with 'x' shows any write beyond the steps that were actually taken.
            std::string copy(std::size_t(limit * 64), 'x');
            const qsizetype steps = ByteScan::addSteps(text, limit, copy.data(), sums);
            QCOMPARE(steps, expectedSteps);
            QVERIFY(sums == expected);
            // The copy holds exactly the bytes of the steps taken.
            QCOMPARE(copy.substr(0, std::size_t(steps * 64)),
                     std::string(text, std::size_t(steps * 64)));
            // Past those steps, the copy must still be all 'x'.
            QCOMPARE(copy.substr(std::size_t(steps * 64)),
                     std::string(std::size_t((limit - steps) * 64), 'x'));
        }
    }

    // A text that ends just before memory that cannot be read: the scan stops at its end.
    void stepsStopAtTheEndOfTheLastReadablePage_data() { addInstructionRows(); }
    void stepsStopAtTheEndOfTheLastReadablePage() {
        QFETCH(ByteScan::Instructions, instructions);
        ByteScan::useInstructions(instructions);
#ifndef Q_OS_UNIX
        QSKIP("needs memory that cannot be read");
#else
        PageBeforeAGap memory;
        QVERIFY(memory.ready());
        // Lengths 0..299 cross several step boundaries. Because the NUL is the page's last byte,
        // reading a whole step past it would touch the unreadable page.
        for (std::size_t length = 0; length < 300; ++length) {
            const std::string text(length, 'a');
            ByteScan::StepSums sums;
            // A limit of 100 is above any count here, so only the NUL can end the scan. For
            // example, length 130 must give 2 steps.
            QCOMPARE(ByteScan::addSteps(memory.place(text), 100, nullptr, sums),
                     qsizetype(length / 64));
        }
#endif
    }

    void pairsAreFoundFromTheEnd_data() {
        addInstructionRows();
    }
    void pairsAreFoundFromTheEnd() {
        QFETCH(ByteScan::Instructions, instructions);
        ByteScan::useInstructions(instructions);
        std::mt19937 random(11);
        // The alphabet mixes the cases and bytes of the pairs with line breaks and bytes above
        // 0x7F, so case folding meets bytes it must not match.
        const std::string alphabet = "aAgGwW:- \r\n\x80\xE9z\x1A";
        const ByteScan::BytePair pairs[] = {
            {':', '-', 5, false}, {'g', 'w', 4, true}, {'W', 'g', 1, true}, {'a', 'a', 0, false}};
        for (int round = 0; round < 3000; ++round) {
            std::string text(std::size_t(random() % 200), ' ');
            for (char& c : text) {
                c = alphabet[random() % alphabet.size()];
            }
            const ByteScan::BytePair& one = pairs[random() % std::size(pairs)];
            const ByteScan::BytePair& other = pairs[random() % std::size(pairs)];
            // Keeping every i below last keeps i+distance inside the text for both pairs.
            const qsizetype last = qsizetype(text.size()) - std::max(one.distance, other.distance);
            if (last <= 0) {
                continue;
            }
            // from lies in [0, last) and to in [from, last]. to may equal from, which gives an
            // empty range and an expected -1.
            const qsizetype from = qsizetype(random() % std::size_t(last));
            const qsizetype to = from + qsizetype(random() % std::size_t(last - from + 1));
            qsizetype expected = -1;
            // The plain search keeps the highest matching index in [from, to), or -1 when nothing
            // matches.
            for (qsizetype i = from; i < to; ++i) {
                if (pairAt(text, i, one) || pairAt(text, i, other)) {
                    expected = i;
                }
            }
            QCOMPARE(ByteScan::findPairsBackward(text.data(), from, to, one, other), expected);
        }
    }
};

QTEST_GUILESS_MAIN(ByteScanTest)
#include "test_byte_scan.moc"
