/*
 * Reads two small files through read_small_file and turns each outcome into text or one warning
 * line; what the settings text means is left to parse_settings.
 */
#include "settings/settings_read.h"

#include "common/regular_file.h"

SettingsRead read_settings_file(const std::filesystem::path& path, bool named, const NameChecks& names) {
    const FileText read = read_small_file(path.string(), settings_file_limit);
    if (!read.text) {
        if (!named && read.missing) return {};
        return {Settings{},
                {"SETTINGS: [" + path.string() + "] could not be read: " + read.why +
                 "; every setting keeps its default"}};
    }
    return parse_settings(*read.text, path.string(), names);
}

UserDirsRead read_user_dirs(const std::filesystem::path& path) {
    const FileText read = read_small_file(path.string(), settings_file_limit);
    if (read.text) return {*read.text, ""};
    // Both fields stay empty, so to the caller a missing file looks the same as an empty one.
    if (read.missing) return {};
    return {"", "SCREENSHOTS: [" + path.string() + "] could not be read: " + read.why +
                    "; the pictures folder it names is not used"};
}
