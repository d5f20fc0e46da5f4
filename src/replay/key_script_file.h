#pragma once
// Reading a key script from a file, as the game's --replay and kestrix-sim's
// --input do: the same checks and the same one-line errors for both.

#include <string>

#include "replay/key_script.h"

struct KeyScriptFile {
    KeyScript script;
    /// "" when the script was read whole; else the one line that says why
    /// not: "cannot read <path>: <reason>" (missing, unreadable, not
    /// a regular file: a directory, a named pipe, a device), or the first malformed line as KeyScriptError
    /// gives it.
    std::string error;
};

KeyScriptFile read_key_script_file(const std::string& path);
