// The whole game for a few hundred passes under a key and screen-size
// script made from the fuzzer's bytes, with the store checked after every
// update and every draw.
//
// Bytes to script: each instruction starts with one byte b.
//   b < 0x80: hold the keys of b's low five bits (W, A, S, D, fire) for
//             1 + (next byte % 90) updates;
//   b >= 0x80 with bit 0x40: a tiny screen, 1 + next % 16 by 1 + next % 8
//             (below 10 x 5 a collision grid cell is 0 pixels wide);
//   otherwise: a screen of 1 + (two bytes % 8000) by 1 + (two bytes % 8000).
// Missing bytes at the end read as 0.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "platform/headless.h"
#include "replay/key_script.h"
#include "sim_run.h"

namespace {

constexpr std::uint64_t passes = 400;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0u; }
    unsigned next16() { return next() << 8 | next(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string keys_word(unsigned mask) {
    static constexpr char letters[] = {'W', 'A', 'S', 'D', 'F'};
    std::string word;
    for (unsigned bit = 0; bit < 5; ++bit) {
        if (mask & (1u << bit)) word += letters[bit];
    }
    return word.empty() ? "-" : word;
}

std::string script_from_bytes(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    std::string text;
    std::uint64_t update = 0;
    while (!bytes.done() && update < passes) {
        const unsigned b = bytes.next();
        const std::string at = std::to_string(update) + " ";
        if (b < 0x80) {
            text += at + keys_word(b & 31u) + "\n";
            update += 1 + bytes.next() % 90;
        } else if (b & 0x40) {
            const unsigned width = 1 + bytes.next() % 16;
            text += at + "size " + std::to_string(width) + " " + std::to_string(1 + bytes.next() % 8) + "\n";
        } else {
            const unsigned width = 1 + bytes.next16() % 8000;
            text +=
                at + "size " + std::to_string(width) + " " + std::to_string(1 + bytes.next16() % 8000) + "\n";
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game opens its pictures and sounds by bare name.
    if (chdir(KESTRIX_FUZZ_ASSET_DIR) != 0) std::perror(KESTRIX_FUZZ_ASSET_DIR);
    // The game's line per wave would drown the fuzzer's own output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::perror("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const KeyScript script = read_key_script_text(script_from_bytes(data, size));
    KESTRIX_FUZZ_CHECK(!script.error, "the script made from the bytes does not read");

    // The headless platform is process-wide: start every input from the
    // state a fresh process has, or findings would depend on earlier inputs.
    headless::set_screen_size(1300, 750);
    headless::set_keys_down({});
    headless::clear_sounds();

    sim::SimOptions options;
    options.frames = passes;
    options.check = true;
    const int status = sim::run_simulation(options, script.instructions);
    KESTRIX_FUZZ_CHECK(status == 0, "the store check failed (its message is above)");
    return 0;
}
