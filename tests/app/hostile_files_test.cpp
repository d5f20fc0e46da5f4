// Every file the game and kestrix-sim read or write, given what is not a
// regular file (a named pipe, a folder, links to /dev/zero and /dev/urandom,
// a loop of links) or a file too large for its kind: each reader gives its
// one line (a warning for the settings and state files, the error that ends
// the program for a recording or an output file) without waiting and
// without reading on. Each case runs in a child process with a time limit,
// so a reader that hangs or grows fails its case rather than the run.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/continue_session.h"
#include "app/session_start.h"
#include "bounded_run.h"
#include "game/state_block.h"
#include "replay/key_script_file.h"
#include "replay/recorder.h"
#include "scratch_folder.h"
#include "settings/settings_read.h"
#include "settings/window_state.h"
#include "sim_run.h"

namespace {

namespace fs = std::filesystem;

// The hostile files, made in `folder`; the last is a regular file one byte
// over the limit of a settings or state file, of comment lines that any of
// the readers would take.
enum class Hostile { pipe, folder, zero, urandom, loop, one_mib_and_a_byte };

struct HostileFile {
    Hostile kind;
    const char* name;
    const char* reason;  // in the line of every reader that refuses it
};

const HostileFile hostile_files[] = {
    {Hostile::pipe, "a named pipe", "is a named pipe"},
    {Hostile::folder, "a folder", "is a directory"},
    {Hostile::zero, "a link to /dev/zero", "is a device"},
    {Hostile::urandom, "a link to /dev/urandom", "is a device"},
    {Hostile::loop, "a loop of links", "Too many levels of symbolic links"},
    {Hostile::one_mib_and_a_byte, "1 MiB and a byte", "is larger than 1 MiB"},
};

fs::path make_hostile(const fs::path& folder, Hostile kind) {
    const fs::path path = folder / "hostile";
    switch (kind) {
        case Hostile::pipe: ::mkfifo(path.c_str(), 0600); break;
        case Hostile::folder: fs::create_directory(path); break;
        case Hostile::zero: fs::create_symlink("/dev/zero", path); break;
        case Hostile::urandom: fs::create_symlink("/dev/urandom", path); break;
        case Hostile::loop:
            fs::create_symlink(folder / "hostile_too", path);
            fs::create_symlink(path, folder / "hostile_too");
            break;
        case Hostile::one_mib_and_a_byte: {
            std::string text;
            while (text.size() < settings_file_limit) text += "# " + std::string(61, 'x') + "\n";
            text.resize(settings_file_limit);
            std::ofstream(path, std::ios::binary) << text << "\n";
            break;
        }
    }
    return path;
}

// A file the programs read or write, and what it says of a path: its one
// line, or "" when it takes the path.
struct Reader {
    const char* name;
    std::function<std::string(const std::string& path)> line;
    std::string prefix;        // how its line starts, before the path
    std::string suffix;        // how its line ends ("" for any ending)
    bool takes_large = false;  // a file over 1 MiB is no problem for it
};

NameChecks any_names() {
    return {[](std::string_view) { return true; }, [](std::string_view) { return true; }};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

std::string session_error(const std::function<void(GameOptions&)>& set) {
    GameSession session;
    GameOptions options;
    set(options);
    return prepare_session(session, options);
}

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all{
        {"settings.toml",
         [](const std::string& path) {
             return joined(read_settings_file(path, false, any_names()).warnings);
         },
         "SETTINGS: [", "; every setting keeps its default"},
        {"--settings FILE",
         [](const std::string& path) { return joined(read_settings_file(path, true, any_names()).warnings); },
         "SETTINGS: [", "; every setting keeps its default"},
        {"window.toml", [](const std::string& path) { return read_window_state(path).warning; }, "WINDOW: [",
         "; it is replaced at exit"},
        {"user-dirs.dirs", [](const std::string& path) { return read_user_dirs(path).warning; },
         "SCREENSHOTS: [", "; the pictures folder it names is not used"},
        {"--replay FILE",
         [](const std::string& path) { return session_error([&](GameOptions& o) { o.replay = path; }); },
         "cannot read ", "", true},
        {"--continue FILE",
         [](const std::string& path) {
             GameSession session;
             GameOptions options;
             options.continue_session = true;
             options.continued = path;
             SessionEnvironment env;
             return prepare_continue(session, options, env);
         },
         "cannot read ", "", true},
        {"kestrix-sim --input FILE", [](const std::string& path) { return read_key_script_file(path).error; },
         "cannot read ", "", true},
    };
    return all;
}

const std::vector<Reader>& writers() {
    static const std::vector<Reader> all{
        {"--record FILE, before the window",
         [](const std::string& path) { return session_error([&](GameOptions& o) { o.record = path; }); },
         "cannot write ", "", true},
        {"--record FILE, once the window is open",
         [](const std::string& path) {
             testing::internal::CaptureStderr();
             const Recorder recorder = record_to_file(path);
             const std::string err = testing::internal::GetCapturedStderr();
             return recorder.recording() ? "" : err;
         },
         "WARNING: REPLAY: cannot record to ", "; the game plays on unrecorded\n", true},
        {"--final-state FILE, before the window",
         [](const std::string& path) { return session_error([&](GameOptions& o) { o.final_state = path; }); },
         "cannot write ", "", true},
        {"--final-state FILE, at the end", [](const std::string& path) { return write_state_file(path, {}); },
         "cannot write ", "", true},
        {"kestrix-sim --timing-csv FILE",
         [](const std::string& path) {
             sim::SimOptions options;
             options.frames = 1;
             options.timing_csv = path;
             testing::internal::CaptureStderr();
             const int status = sim::run_simulation(options, {});
             const std::string err = testing::internal::GetCapturedStderr();
             return status == 0 ? "" : err;
         },
         "kestrix-sim: cannot write ", "\n", true},
    };
    return all;
}

// Time enough for any of these to end many times over on a loaded machine;
// memory enough for a settings file of 1 MiB read and parsed.
constexpr unsigned seconds_allowed = 20;
constexpr long kib_allowed = 64 * 1024;

void check_each(const std::vector<Reader>& programs, const char* scratch_name) {
    for (const Reader& reader : programs) {
        for (const HostileFile& file : hostile_files) {
            SCOPED_TRACE(std::string(reader.name) + " given " + file.name);
            const ScratchFolder scratch(scratch_name);
            const fs::path path = make_hostile(scratch.path, file.kind);
            const fs::file_type was = fs::symlink_status(path).type();
            const BoundedRun run = run_bounded([&] { return reader.line(path.string()); }, seconds_allowed);
            EXPECT_EQ(fs::symlink_status(path).type(), was) << "the path is left as it was";
            EXPECT_TRUE(run.ended) << run.message();
            EXPECT_LT(run.grown_kib, kib_allowed) << run.message();
            if (!run.ended) continue;
            if (file.kind == Hostile::one_mib_and_a_byte && reader.takes_large) {
                EXPECT_EQ(run.result, "") << "a large regular file is no problem here";
                continue;
            }
            EXPECT_EQ(run.result.rfind(reader.prefix + path.string(), 0), 0u) << run.result;
            EXPECT_NE(run.result.find(file.reason), std::string::npos) << run.result;
            EXPECT_TRUE(run.result.ends_with(reader.suffix)) << run.result;
            EXPECT_EQ(run.result.find('\n'), run.result.find_last_of('\n')) << "one line: " << run.result;
        }
    }
}

TEST(HostileFiles, EachReaderGivesItsOneLineWithoutWaitingOrReadingOn) {
    check_each(readers(), "hostile_read");
}

TEST(HostileFiles, EachOutputFileIsRefusedWithoutWaitingAndLeftAsItWas) {
    check_each(writers(), "hostile_write");
}

}  // namespace
