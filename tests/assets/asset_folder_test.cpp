/*
 * Checks two separate steps: choosing a folder from an ordered list of candidates, and deciding
 * whether a real folder holds the game's files. The choice runs over a table in which a set of
 * names stands in for the disk, so it can use paths that exist nowhere. The second step works on a
 * scratch folder that is filled one file at a time.
 */
#include "assets/asset_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// One lookup. The search stops at its first hit, so `tried` ends with the chosen folder, or lists
// every candidate when none holds the files.
struct LookupCase {
    const char* what;
    AssetFolderSources sources;
    std::set<std::string> holding;  // the folders that hold the files
    std::optional<std::string> chosen;
    std::vector<std::string> tried;
};

// With all four sources set, "/opt/env" is never tried, because the option hides it. "/games/bin"
// yields two candidates, "/games/bin/assets" and "/games/bin/../share/kestrix", and
// "/data/a:/data/b" is split at the colon into "/data/a/kestrix" and "/data/b/kestrix".
const AssetFolderSources everything{"/opt/option", "/opt/env", "/games/bin", "/data/a:/data/b"};

TEST(AssetFolder, FirstFolderHoldingTheFilesWins) {
    const std::vector<LookupCase> cases = {
        // A folder the player names comes before the working directory,
        // which may hold unrelated files of the same names.
        {"option before the working directory",
         everything,
         {".", "/opt/option", "/games/bin/assets"},
         "/opt/option",
         {"/opt/option"}},
        {"working directory next", everything, {".", "/games/bin/assets"}, ".", {"/opt/option", "."}},
        {"working directory first when nothing is named",
         {std::nullopt, std::nullopt, "/games/bin", std::nullopt},
         {".", "/games/bin/assets"},
         ".",
         {"."}},
        {"environment when no option",
         {std::nullopt, "/opt/env", "/games/bin", std::nullopt},
         {".", "/opt/env"},
         "/opt/env",
         {"/opt/env"}},
        {"the option hides the environment",
         everything,
         {"/opt/env"},
         std::nullopt,
         {"/opt/option", ".", "/games/bin/assets", "/games/bin/../share/kestrix", "/data/a/kestrix",
          "/data/b/kestrix"}},
        {"beside the executable",
         everything,
         {"/games/bin/assets"},
         "/games/bin/assets",
         {"/opt/option", ".", "/games/bin/assets"}},
        {"installed data folder",
         everything,
         {"/games/bin/../share/kestrix", "/data/a/kestrix"},
         "/games/bin/../share/kestrix",
         {"/opt/option", ".", "/games/bin/assets", "/games/bin/../share/kestrix"}},
        {"second XDG data folder",
         everything,
         {"/data/b/kestrix"},
         "/data/b/kestrix",
         {"/opt/option", ".", "/games/bin/assets", "/games/bin/../share/kestrix", "/data/a/kestrix",
          "/data/b/kestrix"}},
        {"XDG default when unset",
         {std::nullopt, std::nullopt, "", std::nullopt},
         {},
         std::nullopt,
         {".", "/usr/local/share/kestrix", "/usr/share/kestrix"}},
        {"XDG default when empty, empty environment ignored",
         {std::nullopt, "", "", ""},
         {"/usr/share/kestrix"},
         "/usr/share/kestrix",
         {".", "/usr/local/share/kestrix", "/usr/share/kestrix"}},
        {"relative and empty XDG entries skipped",
         {std::nullopt, std::nullopt, "", "::relative:/data/c/:"},
         {},
         std::nullopt,
         {".", "/data/c/kestrix"}},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The set matches exact strings, so a path such as "/games/bin/../share/kestrix" has to be
        // offered unnormalised, just as the row spells it.
        const AssetFolderChoice choice = choose_asset_folder(
            c.sources, [&](const std::string& folder) { return c.holding.contains(folder); });
        EXPECT_EQ(choice.folder, c.chosen);
        // Comparing the whole list pins the order too, and shows that no folder is asked about
        // after the hit.
        EXPECT_EQ(choice.tried, c.tried);
    }
}

TEST(AssetFolder, HoldsTheFilesOnlyWithShipAndLaser) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "asset_folder_test";
    // A run that stopped early may have left files here, and the first check needs an empty
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(holds_game_files(folder.string()));
    std::ofstream(folder / "player.png") << "x";
    EXPECT_FALSE(holds_game_files(folder.string()));
    std::filesystem::create_directories(folder / "laser001.wav");  // a folder is not the file
    EXPECT_FALSE(holds_game_files(folder.string()));
    // The folder has to go first, since a file of the same name cannot be created while it exists.
    std::filesystem::remove(folder / "laser001.wav");
    std::ofstream(folder / "laser001.wav") << "x";
    EXPECT_TRUE(holds_game_files(folder.string()));
    // A folder that does not exist gives a plain false, not an exception.
    EXPECT_FALSE(holds_game_files((folder / "missing").string()));
    std::filesystem::remove_all(folder);
}

// The unit tests run in the built asset folder.
TEST(AssetFolder, BuiltAssetFolderHoldsTheFiles) { EXPECT_TRUE(holds_game_files(KESTRIX_ASSET_DIR)); }

}  // namespace
