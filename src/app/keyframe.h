#pragma once
// One moment of a session kept compactly, to go on from exactly there
// later: the game's state, the key edges' memory and where a recording is
// read. The state is written out flat: each storage's holders and their
// values as plain bytes, the shared handles its components hold (pictures,
// sounds, templates, the spawn list) as numbers into a list of the handles
// themselves, kept alive by the keyframe. The bytes are compressed with
// zstd where the build has it (the browser build keeps them as they are).
// The weaving's memos are left out: a memo only ever gives the step it
// would work out anyway, so whatever memo the state is put back into gives
// the same updates.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/game_state.h"
#include "input/update_input.h"
#include "replay/key_script.h"

class Keyframe {
public:
    /// The keyframe of a moment. Reads the state only, so another thread
    /// may make one of its own copy while the store is in use.
    static Keyframe of(const GameState& state, const InputTracker& tracker,
                       const KeyScriptPlayer::Position& player = {});

    /// Puts the moment back: `state` becomes the kept one (its canonical
    /// text and every update from it the same), keeping the room its lists
    /// have; its weaving memos are left as they are.
    void restore(GameState& state, InputTracker& tracker, KeyScriptPlayer::Position& player) const;

    std::uint64_t frame() const { return frame_; }
    /// The heap the keyframe holds, counted from its own lists.
    std::size_t bytes() const { return bytes_; }

private:
    Keyframe() = default;

    std::uint64_t frame_ = 0;
    InputTracker tracker_;
    KeyScriptPlayer::Position player_;
    std::vector<unsigned char> packed_;  // the state's bytes, compressed where the build can
    std::size_t plain_size_ = 0;         // their length uncompressed
    // The handles the bytes name, in the order they are first named.
    std::vector<std::shared_ptr<const void>> handles_;
    std::size_t bytes_ = 0;
};
