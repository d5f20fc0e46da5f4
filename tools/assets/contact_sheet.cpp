/*
 * Reads saved PNG files back, sets them out in a grid of equal cells and saves the grid as one
 * PNG. The largest width and height among the files fix the cell size, so the pictures are all
 * loaded before the canvas is made. They are stamped into an Image first; an SDL surface is then
 * laid over the same pixels so that SDL_ttf can write the names beneath them. The list of cells
 * ties the two passes together, its indexes matching those of the file list.
 */
#include "contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "image.h"
#include "png_file.h"

namespace {

constexpr int scale = 3;
constexpr int columns = 5;
constexpr int padding = 16;
constexpr int label_height = 28;
constexpr Rgba background{14, 14, 20, 255};
constexpr Rgba panel{26, 26, 36, 255};
constexpr SDL_Color label_colour{210, 212, 222, 255};

// Integer division does the enlarging: columns 0, 1 and 2 of the copy read source column 0, column
// 3 reads source column 1. Transparent pixels are skipped so that the panel shows through.
void stamp_scaled(Image& sheet, const Image& picture, int left, int top) {
    for (int y = 0; y < picture.height * scale; ++y)
        for (int x = 0; x < picture.width * scale; ++x)
            if (const Rgba p = pixel(picture, x / scale, y / scale); p.a != 0)
                put(sheet, left + x, top + y, p);
}

struct Cell {
    int left, top, width, height;
};

struct Fonts {
    Fonts() {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        font = TTF_OpenFont(KESTRIX_FONT_FILE, 14);
        if (font == nullptr) {
            // The destructor does not run when the constructor throws, so SDL_ttf has to be shut
            // down here.
            TTF_Quit();
            throw std::runtime_error(std::string("cannot open font " KESTRIX_FONT_FILE ": ") +
                                     TTF_GetError());
        }
    }
    ~Fonts() {
        // The font must be closed while SDL_ttf is still running.
        TTF_CloseFont(font);
        TTF_Quit();
    }
    TTF_Font* font = nullptr;
};

void draw_label(SDL_Surface* sheet, TTF_Font* font, const std::string& text, const Cell& cell) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> label(
        TTF_RenderUTF8_Blended(font, text.c_str(), label_colour), SDL_FreeSurface);
    if (!label) throw std::runtime_error("cannot render label " + text + ": " + TTF_GetError());
    // Centred across the cell, inside the strip kept free at its bottom. A name wider than the
    // cell starts left of it and runs over its edges.
    SDL_Rect where{cell.left + (cell.width - label->w) / 2, cell.top + cell.height - label_height + 4,
                   label->w, label->h};
    SDL_BlitSurface(label.get(), nullptr, sheet, &where);
}

}  // namespace

void write_contact_sheet(const std::string& folder, const std::vector<std::string>& files,
                         const std::string& sheet_path) {
    std::vector<Image> pictures;
    int widest = 0, tallest = 0;
    for (const std::string& file : files) {
        pictures.push_back(load_png(folder + "/" + file));
        widest = std::max(widest, pictures.back().width);
        tallest = std::max(tallest, pictures.back().height);
    }
    const int cell_width = widest * scale + 2 * padding;
    // For a largest picture of 64 by 48, a cell is 64 * 3 + 32 = 224 wide and 48 * 3 + 32 + 28 =
    // 204 high.
    const int cell_height = tallest * scale + 2 * padding + label_height;
    // Rounds up: 17 files take (17 + 4) / 5 = 4 rows. An empty list takes none and leaves a blank
    // strip of background.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;

    Image sheet =
        make_image(columns * (cell_width + padding) + padding, rows * (cell_height + padding) + padding);
    fill_rect(sheet, 0, 0, sheet.width, sheet.height, background);
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Cell cell{padding + column * (cell_width + padding), padding + row * (cell_height + padding),
                        cell_width, cell_height};
        cells.push_back(cell);
        fill_rect(sheet, cell.left, cell.top, cell.width, cell.height, panel);
        const Image& picture = pictures[i];
        const int image_area = cell.height - label_height;
        stamp_scaled(sheet, picture, cell.left + (cell.width - picture.width * scale) / 2,
                     cell.top + (image_area - picture.height * scale) / 2);
    }

    // The surface borrows the sheet's pixels, so the vector must not be resized while it exists.
    // Being declared after the sheet, it is freed first.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(sheet.pixels.data(), sheet.width, sheet.height, 32,
                                           sheet.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error(std::string("cannot prepare the contact sheet: ") + SDL_GetError());
    const Fonts fonts;
    for (std::size_t i = 0; i < files.size(); ++i) draw_label(surface.get(), fonts.font, files[i], cells[i]);
    if (IMG_SavePNG(surface.get(), sheet_path.c_str()) != 0)
        throw std::runtime_error("cannot write " + sheet_path + ": " + IMG_GetError());
}
