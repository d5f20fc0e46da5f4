#pragma once
// The player's first start, remembered: the card of the controls shows once
// per player, at the first start. An empty file in the state folder says it
// has been shown.

#include <filesystem>
#include <string>

/// Whether this is the player's first start, and why it could not be
/// remembered ("" when it was, or did not need to be).
struct FirstStart {
    bool first = false;
    std::string warning;
};

/// The first start when nothing is at `marker` yet; then it is made (an
/// empty file, its folder with it), so the next start is not the first.
/// When it cannot be made: still the first start, with a warning line
/// (without the "WARNING: ") saying the card shows again next time.
FirstStart note_first_start(const std::filesystem::path& marker);
