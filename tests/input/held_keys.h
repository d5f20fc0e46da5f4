#pragma once
// Key sets for tests, written as key scripts write them: "WF" holds W and
// the space bar, "" nothing.

#include <string_view>

#include "input/update_input.h"
#include "replay/key_script.h"

inline KeySet held(std::string_view letters) {
    KeySet keys;
    for (char letter : letters) {
        for (GameKey key : game_keys) {
            if (key_letter(key) == letter) keys.add(key);
        }
    }
    return keys;
}

/// Makes `input` the record of one more update in which `letters` are held
/// and the screen stays as it is.
inline void hold(UpdateInput& input, std::string_view letters) {
    input = InputTracker{input.down}.next(InputSample{held(letters), input.screen});
}
