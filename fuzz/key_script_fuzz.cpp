// The key-script reader on arbitrary bytes: every input ends in a script or
// in an error with a line number within the input, never in a crash, and a
// script that was read writes back into text that reads the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "key_script.h"
#include "platform/platform.h"

namespace {

char key_letter(int code) {
    switch (code) {
        case KEY_W: return 'W';
        case KEY_A: return 'A';
        case KEY_S: return 'S';
        case KEY_D: return 'D';
        case KEY_SPACE: return 'F';
        default: return '?';
    }
}

void check_instruction(const sim::KeyInstruction& in) {
    if (in.kind == sim::KeyInstruction::Kind::size) {
        KESTRIX_FUZZ_CHECK(in.width >= 1 && in.width <= sim::max_screen_dimension, "width out of range");
        KESTRIX_FUZZ_CHECK(in.height >= 1 && in.height <= sim::max_screen_dimension, "height out of range");
        KESTRIX_FUZZ_CHECK(in.keys.empty(), "a size line carries keys");
        return;
    }
    KESTRIX_FUZZ_CHECK(in.keys.size() <= 5, "more keys than there are");
    for (std::size_t i = 0; i < in.keys.size(); ++i) {
        KESTRIX_FUZZ_CHECK(key_letter(in.keys[i]) != '?', "a key that no letter names");
        KESTRIX_FUZZ_CHECK(std::count(in.keys.begin(), in.keys.end(), in.keys[i]) == 1, "a key held twice");
    }
}

std::string write_back(const sim::KeyScript& script) {
    std::string text;
    for (const sim::KeyInstruction& in : script.instructions) {
        text += std::to_string(in.update) + " ";
        if (in.kind == sim::KeyInstruction::Kind::size) {
            text += "size " + std::to_string(in.width) + " " + std::to_string(in.height);
        } else if (in.keys.empty()) {
            text += "-";
        } else {
            for (int code : in.keys) text += key_letter(code);
        }
        text += "\n";
    }
    return text;
}

bool same(const sim::KeyInstruction& a, const sim::KeyInstruction& b) {
    return a.update == b.update && a.kind == b.kind && a.keys == b.keys && a.width == b.width &&
           a.height == b.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sim::KeyScript script = sim::read_key_script_text(text);

    for (std::size_t i = 0; i < script.instructions.size(); ++i) {
        check_instruction(script.instructions[i]);
        if (i > 0) {
            KESTRIX_FUZZ_CHECK(script.instructions[i].update >= script.instructions[i - 1].update,
                               "updates decrease");
        }
    }

    if (script.error) {
        const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        KESTRIX_FUZZ_CHECK(script.error->line >= 1 && script.error->line <= lines,
                           "error line outside the input");
        KESTRIX_FUZZ_CHECK(!script.error->what.empty(), "error without a description");
        const std::string prefix = "input:" + std::to_string(script.error->line) + ": ";
        KESTRIX_FUZZ_CHECK(script.error->message().rfind(prefix, 0) == 0, "message without its line");
        KESTRIX_FUZZ_CHECK(script.error->message().find('\n') == std::string::npos,
                           "message longer than one line");
    }

    // What was read (up to any error) is a valid script of its own.
    const sim::KeyScript again = sim::read_key_script_text(write_back(script));
    KESTRIX_FUZZ_CHECK(!again.error, "a script read back from its own text fails");
    KESTRIX_FUZZ_CHECK(again.instructions.size() == script.instructions.size(), "read back changes length");
    for (std::size_t i = 0; i < again.instructions.size(); ++i) {
        KESTRIX_FUZZ_CHECK(same(again.instructions[i], script.instructions[i]), "read back changes a line");
    }
    return 0;
}
