#include "replay/key_script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

KeyScriptFile read_key_script_file(const std::string& path) {
    KeyScriptFile file;
    // A directory opens as a stream that reads nothing: it would play as an
    // empty script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        file.error = "cannot read " + path + ": is a directory";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = "cannot read " + path + ": " + std::strerror(errno);
        return file;
    }
    file.script = read_key_script(in);
    if (in.bad()) {
        file.error = "cannot read " + path + ": " + std::strerror(errno);
    } else if (file.script.error) {
        file.error = file.script.error->message();
    }
    return file;
}
