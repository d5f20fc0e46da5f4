#pragma once
// Where the game's pictures and sounds are read from. The folder the player
// names (--assets, else KESTRIX_ASSETS) comes first: it is asked for by name,
// and the working directory may hold other files of the same names. Then the
// working directory, so that a game started inside its asset folder opens
// the files by bare name as it always has; then the folders of a build tree
// and of an install (found from the executable, so a moved install still
// works), and the XDG data folders.

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Everything the choice depends on, read from the process by
/// `asset_folder_sources` or given by a test.
struct AssetFolderSources {
    std::optional<std::string> option;         ///< --assets DIR
    std::optional<std::string> environment;    ///< KESTRIX_ASSETS
    std::string executable_folder;             ///< empty when unknown
    std::optional<std::string> xdg_data_dirs;  ///< XDG_DATA_DIRS as set, if set
};

/// The folders to try, in order; "." is the working directory.
std::vector<std::string> asset_folder_candidates(const AssetFolderSources& sources);

struct AssetFolderChoice {
    /// The first candidate that holds the files ("." for the working
    /// directory); empty when none does.
    std::optional<std::string> folder;
    std::vector<std::string> tried;  ///< every candidate looked at, in order
};

/// The first candidate for which `holds_files` is true.
AssetFolderChoice choose_asset_folder(const AssetFolderSources& sources,
                                      const std::function<bool(const std::string&)>& holds_files);

/// True when `folder` holds the game's files (its ship picture and its
/// laser sound are there).
bool holds_game_files(const std::string& folder);

/// The sources of this process: the option, the environment and the folder
/// of the running executable.
AssetFolderSources asset_folder_sources(const std::optional<std::string>& option);

/// Chooses the folder for this process, tells the platform, and prints one
/// INFO line naming it, or one WARNING line listing every folder tried when
/// none holds the files (then names stay relative to the working directory).
void use_asset_folder(const std::optional<std::string>& option);
