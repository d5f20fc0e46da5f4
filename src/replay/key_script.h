#pragma once
// The key script: which keys are held, and how large the screen is, from
// which update on. The simulator plays it; the game records every session in
// it and replays it.
//
// One instruction a line; `#` starts a comment; blank lines are ignored.
//   <U> <keys>          from update U on exactly these keys are held: `-` for
//                       none, or W, A, S, D and F (the space bar), each at most once
//   <U> size <W> <H>    from update U on the screen is W x H pixels
//   <U> end             the run has U updates; no instruction may follow
// U is the frame number the update starts with (the first update is 0) and
// never decreases from one line to the next. No run is longer than
// max_script_updates: an instruction's U is below it (the run it implies
// has U + 1 updates), an end line's at most it.
// Before the first line no key is held and the screen is start_screen. Sizes
// run from 1 to max_screen_dimension; lines may hold at most
// max_script_line_length characters.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/update_input.h"
#include "replay/key_instructions.h"

/// No window may be larger than this on a side (nor can a renderer's
/// textures be); a script asking for more is refused.
inline constexpr int max_screen_dimension = 16384;
inline constexpr std::size_t max_script_line_length = 4096;
/// 2^32 updates, over two years at 60 a second: no session lasts so long, and
/// a script that claims more is refused rather than run without end.
inline constexpr std::uint64_t max_script_updates = std::uint64_t{1} << 32;

struct KeyScriptError {
    std::size_t line = 0;  ///< counted from 1
    std::string what;
    /// "input:<line>: <what>"
    std::string message() const;
};

struct KeyScript {
    KeyInstructions instructions;          ///< in file order
    std::optional<std::uint64_t> updates;  ///< from the end line, if there is one
    std::optional<KeyScriptError> error;   ///< the first malformed line, if any
};

/// Reads a whole script; stops at the first malformed line. Never throws on
/// any input.
KeyScript read_key_script(std::istream& in);
KeyScript read_key_script_text(std::string_view text);

/// The updates a run of `script` has: as many as its end line says, else (a
/// recording cut short) up to and including its last instruction's update;
/// 0 for a script with neither. The game's replays and kestrix-sim both
/// play this many.
std::uint64_t script_updates(const KeyScript& script);

/// A decimal number of digits only (no sign, no spaces), or nothing when the
/// text is not one or does not fit in 64 bits.
std::optional<std::uint64_t> parse_decimal(std::string_view text);

/// The letter that names a key in a script (F for the space bar).
char key_letter(GameKey key);
/// The keys word of a keys line: the letters in the order W A S D F, or `-`.
std::string keys_word(KeySet keys);

/// Plays a script back as one sample per update.
class KeyScriptPlayer {
public:
    explicit KeyScriptPlayer(KeyInstructions instructions);
    /// Call once before the update that starts with `frame_number`, with
    /// frame numbers that never decrease: applies every instruction due by
    /// then and returns what is held and the screen size.
    InputSample sample(std::uint64_t frame_number);

    /// Where the player stands in its script: a replay keeps it beside a
    /// copy of the game's state and comes back to it when it seeks there.
    struct Position {
        std::size_t next = 0;
        KeyInstruction pending;
        bool has_pending = false;
        InputSample current;
    };
    Position position() const { return Position{next_, pending_, has_pending_, current_}; }
    /// Goes back (or on) to a position this player (or one of the same
    /// script) was at.
    void go_to(const Position& at) {
        next_ = at.next;
        pending_ = at.pending;
        has_pending_ = at.has_pending;
        current_ = at.current;
    }

private:
    KeyInstructions instructions_;
    std::size_t next_ = 0;    // where in instructions_ the next instruction starts
    KeyInstruction pending_;  // that instruction, once read
    bool has_pending_ = false;
    InputSample current_;
};
