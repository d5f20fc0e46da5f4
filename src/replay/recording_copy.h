#pragma once
// A copy of a recording as it stands, while it goes on: the page's "Save
// recording" hands the player the session so far and keeps recording.

#include <string>

#include "replay/recorder.h"

/// Writes every line `recorder` has recorded so far to `to`, then an end
/// line after the updates recorded, so the copy replays exactly the session
/// up to now; the recording goes on. Returns "" or why it could not
/// (nothing is recorded, the recording or `to` cannot be read or written).
std::string copy_recording(Recorder& recorder, const std::string& to);
