#pragma once

#include <string>
#include <vector>

/// Reads the named PNG files from `folder` (as the game would decode them),
/// lays them out enlarged three times with nearest-neighbour scaling on a dark
/// background, labels each with its file name, and writes the sheet as a PNG
/// to `sheet_path`. Throws std::runtime_error on failure.
void write_contact_sheet(const std::string& folder, const std::vector<std::string>& files,
                         const std::string& sheet_path);
