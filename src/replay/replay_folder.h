#pragma once
// The folder of session recordings: where it is, how a recording is named,
// and how many are kept. The environment and the time are passed in.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "replay/recorder.h"

/// Recordings kept in the folder; the oldest go first.
inline constexpr std::size_t replays_kept = 50;

/// $XDG_DATA_HOME/kestrix/replays, or $HOME/.local/share/kestrix/replays
/// when XDG_DATA_HOME is unset, empty or not absolute (as the XDG base
/// directory rules say); nothing when HOME is no absolute folder either.
/// Either argument may be null (unset).
std::optional<std::filesystem::path> replay_folder(const char* xdg_data_home, const char* home);

/// The name of the recording of a session started at `start` (local time):
/// "2026-12-15_09-36-08.keys"; for the n-th session started within the same
/// second (n > 1), "2026-12-15_09-36-08_n.keys".
std::string replay_file_name(const std::tm& start, int n = 1);

/// Deletes the oldest recordings (files named as replay_file_name names
/// them) until at most `keep` are left. The oldest are those dated in the
/// future (written more than a few minutes after `now`, or named more than
/// a day after it: left by a clock once set ahead), then the one written
/// longest ago; so the recording of the session played last goes only
/// after every other. `writing`, the recording being written (none when
/// empty), counts among them and is never deleted; nor is `continued`, the
/// recording a continued session was read from (none when empty), which
/// counts among them when it lies in the folder. Other files are left
/// alone, and a file that cannot be deleted is skipped.
void prune_replays(const std::filesystem::path& folder, std::size_t keep = replays_kept,
                   const std::filesystem::path& writing = {}, const std::filesystem::path& continued = {},
                   std::time_t now = std::time(nullptr));

/// The newest recording in `folder`: the one written last, of those not
/// dated in the future as prune_replays says (of all when every one is);
/// of recordings written at the same time, the last by name. Nothing when
/// the folder holds none or cannot be read.
std::optional<std::filesystem::path> newest_replay(const std::filesystem::path& folder,
                                                   std::time_t now = std::time(nullptr));

/// Starts recording a session that started at `start` into `folder`: makes
/// the folder, takes the first free name for that time, then prunes the
/// folder to `keep` recordings, this one among them, sparing `continued`
/// as prune_replays does. When any of it fails: one WARNING, and a recorder
/// that records nothing.
Recorder record_session(const std::filesystem::path& folder, const std::tm& start,
                        std::size_t keep = replays_kept, const std::filesystem::path& continued = {});
