#pragma once
// The path a back end opens for an asset name: relative names are read from
// the asset folder, absolute ones as they are.

#include <string>

/// `name` inside `folder`; `name` itself when the folder is empty (the
/// working directory) or the name is absolute.
inline std::string asset_path(const std::string& folder, const char* name) {
    if (folder.empty() || name[0] == '/' || name[0] == '\0') return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
