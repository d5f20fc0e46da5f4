/*
 * Finds the folder the game's files are read from and tells the platform. The option, the
 * environment and the executable's place are gathered into one struct, turned into an ordered list
 * of candidates, and tried in turn until one holds the files. The list and the choice work from
 * their arguments alone, so they can be run without touching the process or the disk.
 */
#include "assets/asset_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace {

// The XDG base directory default when XDG_DATA_DIRS is unset or empty.
constexpr const char* default_data_dirs = "/usr/local/share:/usr/share";

std::vector<std::string> split_path_list(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With no colon left, end is the list's size and start goes one past it, which ends the loop.
    // "/a::b:/c" gives "/a" and "/c".
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        // Empty entries and relative ones are ignored, as XDG says.
        if (end > start && list[start] == '/') parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Keeps unset (nullopt) apart from set but empty; the callers' rules decide what empty means.
std::optional<std::string> environment_value(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string absolute_text(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(folder, error);
    // The text is for messages, so a failure falls back to the folder as given.
    if (error) return folder;
    std::string text = path.lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();  // "/games/." comes out as "/games/"
    return text;
}

}  // namespace

std::vector<std::string> asset_folder_candidates(const AssetFolderSources& sources) {
    std::vector<std::string> candidates;
    // A given option shuts out the environment's folder even when the option's folder lacks the
    // files; the search then goes on with the working directory.
    if (sources.option) {
        candidates.push_back(*sources.option);
    } else if (sources.environment && !sources.environment->empty()) {
        candidates.push_back(*sources.environment);
    }
    candidates.push_back(".");
    // From "/opt/bin" come "/opt/bin/assets" and "/opt/bin/../share/kestrix". An unknown folder is
    // skipped, as joining onto "" would give "/assets" at the root.
    if (!sources.executable_folder.empty()) {
        candidates.push_back(joined(sources.executable_folder, "assets"));
        candidates.push_back(joined(sources.executable_folder, "../share/kestrix"));
    }
    const std::string data_dirs = sources.xdg_data_dirs.value_or("");
    // The default replaces an unset or empty list, not one whose entries are all relative: that
    // one adds no candidates.
    for (const std::string& dir : split_path_list(data_dirs.empty() ? default_data_dirs : data_dirs)) {
        candidates.push_back(joined(dir, "kestrix"));
    }
    return candidates;
}

AssetFolderChoice choose_asset_folder(const AssetFolderSources& sources,
                                      const std::function<bool(const std::string&)>& holds_files) {
    AssetFolderChoice choice;
    for (const std::string& candidate : asset_folder_candidates(sources)) {
        // Noted before the test, so the chosen folder is in the list too.
        choice.tried.push_back(candidate);
        if (holds_files(candidate)) {
            choice.folder = candidate;
            break;
        }
    }
    return choice;
}

bool holds_game_files(const std::string& folder) {
    std::error_code error;
    for (const char* name : {"player.png", "laser001.wav"}) {
        // The error code overload makes an unreadable folder count as not holding the files
        // instead of throwing.
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / name, error)) return false;
    }
    return true;
}

AssetFolderSources asset_folder_sources(const std::optional<std::string>& option) {
    AssetFolderSources sources;
    sources.option = option;
    sources.environment = environment_value("KESTRIX_ASSETS");
    sources.xdg_data_dirs = environment_value("XDG_DATA_DIRS");
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read the folder stays empty, which drops the two candidates next to
    // the executable.
    if (!error) sources.executable_folder = executable.parent_path().string();
    return sources;
}

void use_asset_folder(const std::optional<std::string>& option) {
    const AssetFolderChoice choice = choose_asset_folder(asset_folder_sources(option), holds_game_files);
    if (choice.folder) {
        // The working directory keeps bare names, exactly as before.
        SetAssetFolder(*choice.folder == "." ? "" : choice.folder->c_str());
        std::printf("INFO: ASSETS: reading the game's files from [%s]\n",
                    absolute_text(*choice.folder).c_str());
    } else {
        std::string tried;
        for (const std::string& folder : choice.tried) {
            tried += (tried.empty() ? "" : ", ") + absolute_text(folder);
        }
        std::printf(
            "WARNING: ASSETS: no folder holds the game's files (tried %s); "
            "give one with --assets DIR or KESTRIX_ASSETS\n",
            tried.c_str());
    }
    std::fflush(stdout);
}
