#include "replay/replay_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "replay/key_script.h"

namespace {

constexpr std::string_view extension = ".keys";
// "YYYY-MM-DD_HH-MM-SS": digits everywhere but these places.
constexpr std::string_view stamp_shape = "0000-00-00_00-00-00";

// True for the names replay_file_name gives; other files are not ours.
bool is_recording_name(std::string_view name) {
    if (name.size() < stamp_shape.size() + extension.size() || !name.ends_with(extension)) return false;
    for (std::size_t i = 0; i < stamp_shape.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (stamp_shape[i] == '0' ? !digit : name[i] != stamp_shape[i]) return false;
    }
    const std::string_view rest =
        name.substr(stamp_shape.size(), name.size() - stamp_shape.size() - extension.size());
    if (rest.empty()) return true;
    const std::optional<std::uint64_t> number = rest[0] == '_' ? parse_decimal(rest.substr(1)) : std::nullopt;
    return number && *number >= 2;
}

bool is_absolute_folder(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::optional<std::filesystem::path> replay_folder(const char* xdg_data_home, const char* home) {
    if (is_absolute_folder(xdg_data_home))
        return std::filesystem::path(xdg_data_home) / "kestrix" / "replays";
    if (is_absolute_folder(home))
        return std::filesystem::path(home) / ".local" / "share" / "kestrix" / "replays";
    return std::nullopt;
}

std::string replay_file_name(const std::tm& start, int n) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", start.tm_year + 1900,
                  start.tm_mon + 1, start.tm_mday, start.tm_hour, start.tm_min, start.tm_sec);
    std::string name = stamp;
    if (n > 1) name += "_" + std::to_string(n);
    return name + std::string(extension);
}

namespace {

// A recording's name holds the local time its session started, by the clock
// of the day; crossing every time zone moves a name by 26 hours at most. A
// name more than this ahead of the local time now was given by a clock set
// ahead.
constexpr std::int64_t name_slack_seconds = 27 * 3600;
// The files' modification times count in UTC; one more than this ahead of
// now was written by a clock set ahead.
constexpr auto written_slack = std::chrono::minutes(10);

// A calendar time's seconds counted as if it were UTC, so that a name and
// the local time now compare whatever the zone.
std::int64_t calendar_seconds(std::tm t) { return static_cast<std::int64_t>(::timegm(&t)); }

int digits_at(std::string_view name, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (name[i] - '0');
    return value;
}

// The start time a recording's name gives, in calendar seconds.
std::int64_t named_seconds(std::string_view name) {
    std::tm t{};
    t.tm_year = digits_at(name, 0, 4) - 1900;
    t.tm_mon = digits_at(name, 5, 2) - 1;
    t.tm_mday = digits_at(name, 8, 2);
    t.tm_hour = digits_at(name, 11, 2);
    t.tm_min = digits_at(name, 14, 2);
    t.tm_sec = digits_at(name, 17, 2);
    return calendar_seconds(t);
}

// What counts as dated in the future: written, or named, after these.
struct Future {
    std::filesystem::file_time_type written;
    std::int64_t named = 0;
};

Future future_after(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    const auto system_now = std::chrono::system_clock::from_time_t(now);
    return {std::filesystem::file_time_type::clock::from_sys(system_now) + written_slack,
            calendar_seconds(local) + name_slack_seconds};
}

// A recording in the folder: whether it is dated sanely (not in the
// future), when it was last written, its name, its path. Ordered so, they
// run from the first to go to the newest. The names cannot decide alone:
// they give the local time by the clock of the day, and a change of time
// zone puts old recordings after new ones. Nor can the times written: a
// clock once set ahead leaves recordings written in the future, which would
// outrank every session played since. Those dated in the future, by name or
// by time written, rank below the others.
using Recording = std::tuple<bool, std::filesystem::file_time_type, std::string, std::filesystem::path>;

// The recordings in `folder`, unordered; none when it cannot be read.
std::vector<Recording> recordings_in(const std::filesystem::path& folder, std::time_t now) {
    const Future future = future_after(now);
    std::vector<Recording> recordings;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().native();
        if (!is_recording_name(name)) continue;
        const std::filesystem::file_time_type written = entry.last_write_time(error);
        if (error) continue;
        const bool sane = written <= future.written && named_seconds(name) <= future.named;
        recordings.emplace_back(sane, written, name, entry.path());
    }
    return recordings;
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !b.empty() && std::filesystem::equivalent(a, b, error);
}

}  // namespace

void prune_replays(const std::filesystem::path& folder, std::size_t keep,
                   const std::filesystem::path& writing, const std::filesystem::path& continued,
                   std::time_t now) {
    // The recording being written counts among those kept, and so does the
    // one being continued when it is here; neither is one to go.
    std::size_t spared = writing.empty() ? 0 : 1;
    std::vector<Recording> candidates;
    for (Recording& recording : recordings_in(folder, now)) {
        const std::filesystem::path& path = std::get<3>(recording);
        if (!writing.empty() && path.filename() == writing.filename()) continue;
        if (same_file(path, continued)) {
            ++spared;
            continue;
        }
        candidates.push_back(std::move(recording));
    }
    const std::size_t room = keep - std::min(keep, spared);
    if (candidates.size() <= room) return;
    std::sort(candidates.begin(), candidates.end());
    const std::size_t excess = candidates.size() - room;
    std::error_code error;
    for (std::size_t i = 0; i < excess; ++i) std::filesystem::remove(std::get<3>(candidates[i]), error);
}

std::optional<std::filesystem::path> newest_replay(const std::filesystem::path& folder, std::time_t now) {
    const std::vector<Recording> recordings = recordings_in(folder, now);
    if (recordings.empty()) return std::nullopt;
    return std::get<3>(*std::max_element(recordings.begin(), recordings.end()));
}

Recorder record_session(const std::filesystem::path& folder, const std::tm& start, std::size_t keep,
                        const std::filesystem::path& continued) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        warn_unrecorded(folder.string(), error.message());
        return Recorder();
    }
    // A few sessions may start within one second; beyond that something
    // else is wrong with the folder.
    constexpr int attempts = 100;
    std::filesystem::path path;
    for (int n = 1; n <= attempts; ++n) {
        path = folder / replay_file_name(start, n);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            prune_replays(folder, keep, path, continued);
            return Recorder(fd, path.string());
        }
        if (errno != EEXIST) break;
    }
    warn_unrecorded(path.string(), std::strerror(errno));
    return Recorder();
}
