/*
 * Turns script text into instructions and plays them back as input samples. Reading takes a line
 * at a time from the stream, cuts it at `#`, splits it into words and parses them; the first error
 * is stored with its line number and ends the reading. The player keeps one instruction decoded
 * ahead and folds those that have come due into the sample it holds, so it can only move forward
 * unless go_to() sets it back. Parsing and writing keys both rest on key_letter, so a word from
 * keys_word parses back to the same keys.
 */
#include "replay/key_script.h"

#include <sstream>
#include <utility>

namespace {

// Counting '\r' as blank lets lines that end in CR LF parse like the others.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into the text behind `line`, which must outlive them.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        // Blanks at the end of a line leave an empty last word, which is dropped here.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The word as it may be shown in a message: short, and with any byte that
// is not printable written as \xNN so that a binary script cannot garble the
// terminal.
std::string shown(std::string_view word) {
    constexpr std::size_t limit = 24;
    std::string out = "'";
    for (std::size_t i = 0; i < word.size() && i < limit; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative, and its shifted value would
        // index outside `hex`.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (word.size() > limit) out += "...";
    return out + "'";
}

// Searches by key_letter instead of a second table, so the two cannot disagree. Case matters: 'w'
// names no key.
std::optional<GameKey> key_named(char letter) {
    for (GameKey key : game_keys) {
        if (key_letter(key) == letter) return key;
    }
    return std::nullopt;
}

// Returns an error text, or "" when the words make a valid instruction.
std::string parse_keys(std::string_view word, KeyInstruction& out) {
    // `out.keys` must come in empty, since the check for repeated letters reads it: "WAW" fails at
    // its third letter.
    out.kind = KeyInstruction::Kind::keys;
    if (word == "-") return "";
    for (char letter : word) {
        const std::optional<GameKey> key = key_named(letter);
        if (!key) return "unknown key in " + shown(word) + " (keys are W, A, S, D, F, or - for none)";
        if (out.keys.has(*key)) return "key " + std::string(1, letter) + " is given twice in " + shown(word);
        out.keys.add(*key);
    }
    return "";
}

std::string parse_dimension(std::string_view word, const char* name, int& out) {
    const std::optional<std::uint64_t> value = parse_decimal(word);
    // The range is checked on the 64-bit value, before the cast to int could cut it down to one
    // that looks valid.
    if (!value || *value < 1 || *value > static_cast<std::uint64_t>(max_screen_dimension)) {
        return std::string(name) + " must be an integer from 1 to " + std::to_string(max_screen_dimension) +
               ", not " + shown(word);
    }
    out = static_cast<int>(*value);
    return "";
}

std::string parse_size(const std::vector<std::string_view>& words, KeyInstruction& out) {
    out.kind = KeyInstruction::Kind::size;
    if (words.size() != 4) return "a size line is '<update> size <width> <height>'";
    std::string error = parse_dimension(words[2], "the width", out.width);
    if (error.empty()) error = parse_dimension(words[3], "the height", out.height);
    return error;
}

// The line must hold at least one word, as words[0] is read unchecked; read_key_script skips blank
// lines first.
std::string parse_instruction(std::string_view line, KeyInstruction& out) {
    const std::vector<std::string_view> words = split_words(line);
    const std::optional<std::uint64_t> update = parse_decimal(words[0]);
    if (!update) return "the update must be a non-negative integer, not " + shown(words[0]);
    out.update = *update;
    // End lines are handled before the check below because their limit is one higher: "4294967296
    // end" is accepted, while "4294967296 W" is refused and 4294967295 is the last update that can
    // have keys.
    if (words.size() >= 2 && words[1] == "end") {
        out.kind = KeyInstruction::Kind::end;
        if (words.size() != 2) return "an end line is '<updates> end'";
        if (*update > max_script_updates)
            return "a run has at most 2^32 updates (over two years), not " + shown(words[0]);
        return "";
    }
    // A run that holds update U has U + 1 updates.
    if (*update >= max_script_updates)
        return "the update must be below 2^32 (over two years), not " + shown(words[0]);
    if (words.size() >= 2 && words[1] == "size") return parse_size(words, out);
    if (words.size() != 2) {
        return "expected '<update> <keys>', '<update> size <width> <height>' or '<updates> end'";
    }
    return parse_keys(words[1], out);
}

// Takes one line (without its line feed) from the stream. False at the end
// of the stream. A line longer than the limit is cut there and `too_long`
// is set; the rest of it is not read, since reading stops at the error.
bool next_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    std::istream::int_type c = in.get();
    // Only a stream with nothing left gives false. An empty line, or a last line without a line
    // feed, still counts as a line.
    if (c == std::istream::traits_type::eof()) return false;
    while (c != std::istream::traits_type::eof() && c != '\n') {
        // Tested before the character is added, so a line of exactly 4096 characters passes and
        // the next character sets `too_long`.
        if (line.size() == max_script_line_length) {
            too_long = true;
            return true;
        }
        line += static_cast<char>(c);
        c = in.get();
    }
    return true;
}

}  // namespace

char key_letter(GameKey key) {
    switch (key) {
        case GameKey::w: return 'W';
        case GameKey::a: return 'A';
        case GameKey::s: return 'S';
        case GameKey::d: return 'D';
        case GameKey::space: return 'F';
    }
    return '?';
}

std::string keys_word(KeySet keys) {
    std::string word;
    for (GameKey key : game_keys) {
        if (keys.has(key)) word += key_letter(key);
    }
    return word.empty() ? "-" : word;
}

std::string KeyScriptError::message() const { return "input:" + std::to_string(line) + ": " + what; }

std::optional<std::uint64_t> parse_decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. After 1844674407370955161 a digit 5 still fits
        // and gives UINT64_MAX; a 6 lowers the bound to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

KeyScript read_key_script(std::istream& in) {
    KeyScript script;
    std::string line;
    bool too_long = false;
    std::size_t number = 0;
    while (next_line(in, line, too_long)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        if (too_long) {
            script.error = KeyScriptError{
                number, "the line is longer than " + std::to_string(max_script_line_length) + " characters"};
            return script;
        }
        // Without a `#`, find gives npos and substr takes the whole line.
        const std::string_view content = std::string_view(line).substr(0, line.find('#'));
        if (split_words(content).empty()) continue;
        KeyInstruction instruction;
        std::string error = parse_instruction(content, instruction);
        // The line's own error goes first; only a well-formed line after the end line, a second
        // end line included, gets this message.
        if (error.empty() && script.updates) {
            error = "nothing may follow the end line";
        } else if (error.empty() && !script.instructions.empty() &&
                   instruction.update < script.instructions.back().update) {
            // Equal updates are allowed, so a size and a keys line can share one. A decrease has
            // to stop here: push_back stores the unsigned distance from the previous update, which
            // would wrap.
            error = "update " + std::to_string(instruction.update) + " comes after update " +
                    std::to_string(script.instructions.back().update) + "; updates must not decrease";
        }
        if (!error.empty()) {
            script.error = KeyScriptError{number, error};
            return script;
        }
        if (instruction.kind == KeyInstruction::Kind::end) {
            script.updates = instruction.update;
        } else {
            script.instructions.push_back(instruction);
        }
    }
    return script;
}

KeyScript read_key_script_text(std::string_view text) {
    std::istringstream in{std::string(text)};
    return read_key_script(in);
}

std::uint64_t script_updates(const KeyScript& script) {
    if (script.updates) return *script.updates;
    if (script.instructions.empty()) return 0;
    // Updates count from 0, so a last instruction at update 7 means 8 updates.
    return script.instructions.back().update + 1;
}

KeyScriptPlayer::KeyScriptPlayer(KeyInstructions instructions) : instructions_(std::move(instructions)) {
    // `next_` and `pending_` still have their default values here, as read() requires for the
    // first instruction.
    has_pending_ = instructions_.read(next_, pending_);
}

InputSample KeyScriptPlayer::sample(std::uint64_t frame_number) {
    // A loop, since several instructions can be due at once: "3 W" and "3 size 80 60" both apply
    // at update 3. For the same property the later one wins.
    while (has_pending_ && pending_.update <= frame_number) {
        if (pending_.kind == KeyInstruction::Kind::size) {
            // Size and keys each change only their own part of the sample; the other part carries
            // over.
            current_.screen = ScreenSize{pending_.width, pending_.height};
        } else {
            current_.held = pending_.keys;
        }
        // At the end of the list this turns false, and later calls repeat the last sample.
        has_pending_ = instructions_.read(next_, pending_);
    }
    return current_;
}
