/*
 * Works out paths from the environment values and the user-dirs text handed in. xdg_folder picks a
 * base folder, and the functions for the settings, state and window files append their names to
 * it. screenshot_folder tries the settings' folder, the pictures folder and the data folder in
 * turn. An empty optional stands for no usable folder, so callers must test before use.
 */
#include "settings/xdg_folders.h"

namespace {

// Unset, empty and relative values are refused alike, so "" falls back just as an unset variable
// does.
bool is_absolute_xdg_path(const char* path) { return path != nullptr && path[0] == '/'; }

// The value of `name="..."` on a line of its own, quotes removed.
std::optional<std::string> user_dirs_value(std::string_view text, std::string_view name) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The name must be followed at once by =", so commented lines and longer names that begin
        // the same do not match.
        if (!line.starts_with(name) || line.substr(name.size()).substr(0, 2) != "=\"") continue;
        line.remove_prefix(name.size() + 2);
        const std::size_t close = line.find('"');
        // A line with no closing quote is passed over, and a later one may still match.
        if (close == std::string_view::npos) continue;
        return std::string(line.substr(0, close));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> xdg_folder(const char* variable, const char* home,
                                                std::string_view home_relative) {
    if (is_absolute_xdg_path(variable)) return std::filesystem::path(variable);
    if (is_absolute_xdg_path(home)) return std::filesystem::path(home) / home_relative;
    return std::nullopt;
}

std::optional<std::filesystem::path> settings_file_path(const XdgEnvironment& env) {
    const auto folder = xdg_folder(env.config_home, env.home, ".config");
    if (!folder) return std::nullopt;
    return *folder / "kestrix" / "settings.toml";
}

std::optional<std::filesystem::path> state_folder(const XdgEnvironment& env) {
    const auto folder = xdg_folder(env.state_home, env.home, ".local/state");
    if (!folder) return std::nullopt;
    return *folder / "kestrix";
}

std::optional<std::filesystem::path> window_state_path(const XdgEnvironment& env) {
    const auto folder = state_folder(env);
    if (!folder) return std::nullopt;
    return *folder / "window.toml";
}

std::optional<std::filesystem::path> settings_folder(const std::string& folder, const char* home) {
    if (folder.starts_with('/')) return std::filesystem::path(folder);
    if (!is_absolute_xdg_path(home)) return std::nullopt;
    // Dropping only the ~ keeps the slash: with HOME at /home/u, "~/Shots" gives /home/u/Shots.
    // "~other/x" is not expanded and becomes a folder of that name in HOME.
    if (folder == "~" || folder.starts_with("~/")) return std::filesystem::path(home + folder.substr(1));
    return std::filesystem::path(home) / folder;
}

std::optional<std::filesystem::path> pictures_folder(std::string_view user_dirs, const char* home) {
    std::optional<std::string> value = user_dirs_value(user_dirs, "XDG_PICTURES_DIR");
    if (!value) return std::nullopt;
    if (value->starts_with("$HOME")) {
        if (!is_absolute_xdg_path(home)) return std::nullopt;
        // 5 is the length of "$HOME", so "$HOME/Pictures" gives "/home/u/Pictures".
        value = home + value->substr(5);
    }
    if (!is_absolute_xdg_path(value->c_str())) return std::nullopt;
    // "$HOME/" alone means the user has no pictures folder.
    const std::filesystem::path folder = std::filesystem::path(*value).lexically_normal();
    // lexically_normal keeps a trailing slash, and paths with and without one compare unequal:
    // "$HOME/" turns into "/home/u/" and needs this test, plain "$HOME" the next.
    if (home != nullptr && folder == std::filesystem::path(home).lexically_normal() / "") return std::nullopt;
    if (home != nullptr && folder == std::filesystem::path(home).lexically_normal()) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> screenshot_folder(const FolderSettings& folders,
                                                       std::string_view user_dirs,
                                                       const XdgEnvironment& env) {
    if (folders.screenshots) {
        // A relative folder without a usable HOME gives nothing, and the search goes on to the
        // pictures folder.
        if (auto folder = settings_folder(*folders.screenshots, env.home)) return folder;
    }
    if (const auto pictures = pictures_folder(user_dirs, env.home)) return *pictures / "Kestrix";
    const auto data = xdg_folder(env.data_home, env.home, ".local/share");
    if (!data) return std::nullopt;
    return *data / "kestrix" / "screenshots";
}
