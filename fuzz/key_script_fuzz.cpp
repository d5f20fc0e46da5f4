// The key-script reader on arbitrary bytes: every input ends in a script or
// in an error with a line number within the input, never in a crash, and a
// script that was read writes back into text that reads the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "replay/key_script.h"

namespace {

// Checks one stored line by itself; order between lines is left to the caller. An end line belongs
// in script.updates, and write_back would spell a stored one as a key line.
void check_instruction(const KeyInstruction& in) {
    KESTRIX_FUZZ_CHECK(in.kind != KeyInstruction::Kind::end, "an end line kept among the instructions");
    if (in.kind == KeyInstruction::Kind::size) {
        KESTRIX_FUZZ_CHECK(in.width >= 1 && in.width <= max_screen_dimension, "width out of range");
        KESTRIX_FUZZ_CHECK(in.height >= 1 && in.height <= max_screen_dimension, "height out of range");
        // write_back prints only the width and height of a size line, so keys held here would be
        // lost on the way back.
        KESTRIX_FUZZ_CHECK(in.keys == KeySet{}, "a size line carries keys");
        return;
    }
    // Five key bits: 31 has all of them set, 32 is the first value with a bit outside.
    KESTRIX_FUZZ_CHECK(in.keys.bits < 32, "a key that no letter names");
}

// Spells a script one line per instruction, such as "60 size 800 600", with the end line last.
std::string write_back(const KeyScript& script) {
    std::string text;
    for (const KeyInstruction& in : script.instructions) {
        text += std::to_string(in.update) + " ";
        if (in.kind == KeyInstruction::Kind::size) {
            text += "size " + std::to_string(in.width) + " " + std::to_string(in.height);
        } else {
            text += keys_word(in.keys);
        }
        text += "\n";
    }
    // Tests whether an end line was read, not its value, so an end at update 0 is still written.
    if (script.updates) text += std::to_string(*script.updates) + " end\n";
    return text;
}

// Width and height are compared for key lines too, so both reads must leave the same values there.
bool same(const KeyInstruction& a, const KeyInstruction& b) {
    return a.update == b.update && a.kind == b.kind && a.keys == b.keys && a.width == b.width &&
           a.height == b.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const KeyScript script = read_key_script_text(text);
    // Copied out by iteration, so that size() and back() of the script's own container can be
    // checked against what its iterators yield.
    const std::vector<KeyInstruction> read(script.instructions.begin(), script.instructions.end());
    KESTRIX_FUZZ_CHECK(read.size() == script.instructions.size(), "instructions lost in storage");

    for (std::size_t i = 0; i < read.size(); ++i) {
        check_instruction(read[i]);
        // Several lines may share an update; only a step backwards fails.
        if (i > 0) KESTRIX_FUZZ_CHECK(read[i].update >= read[i - 1].update, "updates decrease");
        if (i + 1 == read.size())
            KESTRIX_FUZZ_CHECK(same(read[i], script.instructions.back()), "back() differs");
    }
    // Strictly greater, since script_updates is a count: a last line at update 10 needs at least
    // 11 updates. The end line checked next may itself name update 10.
    KESTRIX_FUZZ_CHECK(read.empty() || script_updates(script) > read.back().update,
                       "the run ends before its last instruction");
    if (script.updates && !script.instructions.empty()) {
        KESTRIX_FUZZ_CHECK(*script.updates >= script.instructions.back().update,
                           "the end comes before a line");
    }

    if (script.error) {
        const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        KESTRIX_FUZZ_CHECK(script.error->line >= 1 && script.error->line <= lines,
                           "error line outside the input");
        KESTRIX_FUZZ_CHECK(!script.error->what.empty(), "error without a description");
        const std::string prefix = "input:" + std::to_string(script.error->line) + ": ";
        // rfind from position 0 can match only at the start, making this a prefix test.
        KESTRIX_FUZZ_CHECK(script.error->message().rfind(prefix, 0) == 0, "message without its line");
        KESTRIX_FUZZ_CHECK(script.error->message().find('\n') == std::string::npos,
                           "message longer than one line");
    }

    // What was read (up to any error) is a valid script of its own.
    const KeyScript again = read_key_script_text(write_back(script));
    KESTRIX_FUZZ_CHECK(!again.error, "a script read back from its own text fails");
    KESTRIX_FUZZ_CHECK(again.instructions.size() == script.instructions.size(), "read back changes length");
    KESTRIX_FUZZ_CHECK(again.updates == script.updates, "read back changes the end line");
    KESTRIX_FUZZ_CHECK(
        std::equal(again.instructions.begin(), again.instructions.end(), read.begin(), read.end(), same),
        "read back changes a line");
    return 0;
}
