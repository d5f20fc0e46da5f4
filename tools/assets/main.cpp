// kestrix-assets: writes the game's 17 pictures and 9 sounds into a folder,
// and on request a contact sheet of the pictures for review and the
// application icons.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "contact_sheet.h"
#include "icon.h"
#include "pictures.h"
#include "png_file.h"
#include "sounds.h"
#include "wav_file.h"

namespace {

void write_assets(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is not an error, so the tool can be run again over its earlier
    // output.
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot create folder " + folder.string() + ": " + error.message());
    // Files are written one by one; the first failure throws and leaves those already saved in
    // place.
    for (const Picture& picture : all_pictures()) save_png(picture.draw(), (folder / picture.file).string());
    for (const SoundFile& sound : all_sounds()) save_wav(sound.make(), (folder / sound.file).string());
}

// Kept apart from the asset folder, with file names that carry the size, such as kestrix-48.png.
void write_icons(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot create folder " + folder.string() + ": " + error.message());
    for (int size : icon_sizes()) save_png(draw_icon(size), (folder / icon_file(size)).string());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's pictures and sounds into a folder."};
    std::string folder;
    std::string sheet;
    app.add_option("folder", folder, "Folder to write the 26 asset files into (created if needed)")
        ->required();
    app.add_option("--contact-sheet", sheet,
                   "Also write a labelled, enlarged sheet of all pictures to this PNG");
    std::string icons;
    app.add_option("--icons", icons, "Also write the application icon at every size into this folder");
    // Returns from main by itself on a bad command line or a request for help, before anything is
    // written.
    CLI11_PARSE(app, argc, argv);

    try {
        // Must come before the contact sheet, which loads the pictures back from this folder
        // rather than drawing them again.
        write_assets(folder);
        // An option that was not given leaves its string empty, and its step is skipped.
        if (!sheet.empty()) {
            std::vector<std::string> files;
            for (const Picture& picture : all_pictures()) files.push_back(picture.file);
            write_contact_sheet(folder, files, sheet);
        }
        if (!icons.empty()) write_icons(icons);
    } catch (const std::exception& failure) {
        // Failures below arrive as exceptions whose text already names the folder, file or label
        // concerned, so one handler can report them.
        std::cerr << "kestrix-assets: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
