/*
 * Checks that opening the log moves an existing log to a .1 name beside it and starts an empty
 * one, and that streamed text is cut into lines and sorted into log lines and others. Each row of
 * the first test prepares a fresh scratch folder, opens the log through open_log_file, and looks
 * at the descriptor, the failure text and the .1 file. The second test passes one carry-over
 * string through successive take_lines calls, so their order matters.
 */
#include "app/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_text.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LogFile, EachStartKeepsTheLogBeforeAsNameDotOne) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& log)> before;
        bool opened;
        std::optional<std::string> kept;  // what kestrix.log.1 holds after; nothing: none there
    };
    const Case cases[] = {
        {"the first start makes the folder", [](const fs::path&) {}, true, std::nullopt},
        {"the session before is kept", [](const fs::path& log) { write_text(log, "INFO: before\n"); }, true,
         "INFO: before\n"},
        {"the one kept before it goes",
         [](const fs::path& log) {
             write_text(log, "INFO: last\n");
             write_text(log.string() + ".1", "INFO: older\n");
         },
         true, "INFO: last\n"},
        {"a folder in its place is left alone", [](const fs::path& log) { fs::create_directories(log); },
         false, std::nullopt},
        {"a link in its place is left alone",
         [](const fs::path& log) {
             write_text(log.parent_path() / "elsewhere", "mine\n");
             fs::create_symlink(log.parent_path() / "elsewhere", log);
         },
         false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch("log_file");
        const fs::path log = scratch.path / "state" / "kestrix" / "kestrix.log";
        // The first row alone leaves the parent folder missing, so that open_log_file has to
        // create it. The comparison is of pointers, which works because c refers to the row in the
        // array itself.
        if (c.what != cases[0].what) fs::create_directories(log.parent_path());
        c.before(log);
        const LogFile file = open_log_file(log);
        EXPECT_EQ(file.fd >= 0, c.opened) << file.failure;
        EXPECT_EQ(file.failure.empty(), c.opened);
        if (file.fd >= 0) {
            // The text is ten bytes long with its newline; reading back exactly that shows that
            // the new log began empty.
            EXPECT_EQ(::write(file.fd, "INFO: now\n", 10), 10);
            ::close(file.fd);
            EXPECT_EQ(read_file(log), "INFO: now\n");
        }
        const fs::path kept = log.string() + ".1";
        EXPECT_EQ(fs::exists(kept) ? std::optional<std::string>(read_file(kept)) : std::nullopt, c.kept);
    }
}

TEST(LogFile, OnlyWholeLinesThatStartWithALevelAreLogLines) {
    std::string partial;
    EXPECT_TRUE(take_lines(partial, "INFO: one").empty());
    // The carried text is put in front, so "INFO: one" and " line" join up; ERR has no newline yet
    // and stays behind for the next call.
    EXPECT_EQ(take_lines(partial, " line\nWARNING: two\nSpawning on frame 1\nERR"),
              (std::vector<std::string>{"INFO: one line", "WARNING: two", "Spawning on frame 1"}));
    EXPECT_EQ(partial, "ERR");
    EXPECT_EQ(take_lines(partial, "OR: three\n\n"), (std::vector<std::string>{"ERROR: three", ""}));
    EXPECT_TRUE(partial.empty());

    for (const char* line : {"INFO: a", "WARNING: SETTINGS: [x] y", "ERROR: z"})
        EXPECT_TRUE(is_log_line(line)) << line;
    // "INFO:x" fails for want of the space after the colon.
    for (const char* line : {"Spawning on frame 241", "INFO:x", "kestrix: bad option", "CRITICAL: disk audio",
                             " WARNING: indented", ""})
        EXPECT_FALSE(is_log_line(line)) << line;
}

}  // namespace
