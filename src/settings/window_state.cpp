/*
 * Keeps the window's size and full screen flag across sessions in a three-line text file.
 * window_state_text writes the text and parse_window_state accepts only that spelling, so the two
 * must change together. Reading ends in a state, a warning or neither, and writing replaces the
 * old file by a rename. start_window then lays the settings and the command line over what was
 * remembered.
 */
#include "settings/window_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "common/regular_file.h"
#include "settings/settings_read.h"

namespace {

// The whole text must be one decimal number within the limits: "1300px" stops before the end, ""
// and " 1300" do not start with a digit, and a number too large for int sets an error, so each
// gives nothing.
std::optional<int> window_side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < min_window_side || value > max_window_side) return std::nullopt;
    return value;
}

// write may take only part of the bytes, so the loop goes on from where it stopped; a call broken
// off by a signal is tried again.
bool write_whole_text(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<WindowState> parse_window_state(std::string_view text) {
    std::optional<int> width, height;
    std::optional<bool> full;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Without a final newline, end is the text's size, so start passes it and the loop ends.
        start = end + 1;
        if (line.empty()) continue;
        if (line.starts_with("width = ")) {
            width = window_side(line.substr(8));
            if (!width) return std::nullopt;
        } else if (line.starts_with("height = ")) {
            height = window_side(line.substr(9));
            if (!height) return std::nullopt;
        } else if (line == "full_screen = true" || line == "full_screen = false") {
            full = line.ends_with("true");
        } else {
            return std::nullopt;
        }
    }
    if (!width || !height || !full) return std::nullopt;
    return WindowState{*width, *height, *full};
}

std::string window_state_text(const WindowState& state) {
    return "width = " + std::to_string(state.width) + "\nheight = " + std::to_string(state.height) +
           "\nfull_screen = " + (state.fullscreen ? "true" : "false") + "\n";
}

WindowStateRead read_window_state(const std::filesystem::path& path) {
    const FileText read = read_small_file(path.string(), settings_file_limit);
    if (!read.text) {
        if (read.missing) return {};
        return {std::nullopt, "WINDOW: [" + path.string() + "] could not be read: " + read.why +
                                  "; it is replaced at exit"};
    }
    const std::optional<WindowState> state = parse_window_state(*read.text);
    if (!state)
        return {std::nullopt,
                "WINDOW: [" + path.string() + "] is not a remembered window; it is replaced at exit"};
    return {state, ""};
}

std::string write_window_state(const std::filesystem::path& path, const WindowState& state) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return error.message();
    // mkstemp fills in the Xs and creates the file beside the target, because rename cannot move a
    // file to another file system.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);
    // fsync comes before the rename, so that the new file does not take the old one's place while
    // its contents may still be unwritten.
    const bool written = write_whole_text(fd, window_state_text(state)) && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    const int saved = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(written ? errno : saved);
        ::unlink(temporary.c_str());
        return why;
    }
    return "";
}

WindowState start_window(const std::optional<WindowState>& remembered, const WindowSettings& settings,
                         bool fullscreen_option) {
    WindowState start = remembered.value_or(WindowState{});
    if (settings.width) start.width = *settings.width;
    if (settings.height) start.height = *settings.height;
    if (settings.fullscreen) start.fullscreen = *settings.fullscreen;
    // The option can only turn full screen on; without it the layers above decide.
    if (fullscreen_option) start.fullscreen = true;
    return start;
}
