/*
 * Draws each frame on the CPU into one image kept between frames and hands its memory to the
 * page's canvas. A frame runs from compose_begin, which sizes and fills the image, through the
 * draw calls, which paint over one another in call order, to compose_present. Pictures must be
 * loaded before they are drawn, while labels are made on first use. Measuring a label needs the
 * page's canvas, so kx_canvas_open has to run first.
 */
#include "platform/web/composed_frame.h"

#include <cstring>
#include <map>
#include <vector>

#include "platform/blit/blit.h"
#include "platform/headless/file_probe.h"
#include "platform/web/canvas_glue.h"

namespace web_backend {

namespace {

// Labels are at most this high: the 17-pixel font's line with its
// descenders.
constexpr int label_height = 24;
// The counter's text changes about once a second; labels not drawn for that
// many changes are dropped.
constexpr std::size_t most_labels = 32;

struct Composer {
    blit::Image frame;
    std::vector<blit::Image> pictures;  // texture id - 1
    std::map<std::string, blit::Image> labels;
};

Composer& composer() {
    static Composer c;
    return c;
}

blit::Rgba rgba(Color c) { return blit::Rgba{c.r, c.g, c.b, c.a}; }

const blit::Image& label(const char* text, Color colour) {
    std::map<std::string, blit::Image>& labels = composer().labels;
    std::string key(text);
    // The colour belongs to the key because it is baked into the label's pixels: the same text in
    // red and in white makes two entries.
    key.append({'\0', static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b),
                static_cast<char>(colour.a)});
    if (const auto found = labels.find(key); found != labels.end()) return found->second;
    // Empties the whole cache rather than the oldest entry: with 32 labels kept, a 33rd leaves
    // only itself. References returned earlier die here, so a caller must finish with one label
    // before asking for the next.
    if (labels.size() >= most_labels) labels.clear();
    // At least one pixel wide, since the browser refuses to read back a picture of zero width.
    blit::Image image = blit::make_image(std::max(1, kx_canvas_text_width(text)), label_height, {0, 0, 0, 0});
    kx_text_pixels(text, colour.r, colour.g, colour.b, colour.a, image.width, image.height,
                   image.pixels.data());
    return labels.emplace(std::move(key), std::move(image)).first->second;
}

}  // namespace

void compose_begin(ScreenSize size, Color colour) {
    blit::clear(composer().frame, size.width, size.height, rgba(colour));
}

void compose_present() {
    const blit::Image& frame = composer().frame;
    kx_frame_present(frame.pixels.data(), frame.width, frame.height);
}

std::optional<headless::PictureSize> compose_load_picture(std::uint32_t id, const std::string& path) {
    const std::optional<headless::PicturePixels> decoded = headless::png_pixels(path);
    if (!decoded) return std::nullopt;
    std::vector<blit::Image>& pictures = composer().pictures;
    // Grows only, so pictures may load in any order: id 3 loaded first makes three slots and fills
    // the last. A failed decode has returned before this and changes nothing.
    if (pictures.size() < id) pictures.resize(id);
    blit::Image& picture = pictures[id - 1];
    picture.width = decoded->width;
    picture.height = decoded->height;
    picture.pixels.resize(decoded->rgba.size() / 4);
    std::memcpy(picture.pixels.data(), decoded->rgba.data(), picture.pixels.size() * 4);
    return headless::PictureSize{picture.width, picture.height};
}

void compose_picture(std::uint32_t id, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                     Color tint) {
    const std::vector<blit::Image>& pictures = composer().pictures;
    // Id 0 would wrap round to a huge index in id - 1; an id past the last slot draws nothing.
    if (id == 0 || id > pictures.size()) return;
    const blit::Placement placement{source.x,
                                    source.y,
                                    source.width,
                                    source.height,
                                    static_cast<float>(dest.x),
                                    static_cast<float>(dest.y),
                                    static_cast<float>(dest.width),
                                    static_cast<float>(dest.height),
                                    origin.x,
                                    origin.y,
                                    rotation,
                                    rgba(tint)};
    blit::draw_picture(composer().frame, pictures[id - 1], placement);
}

void compose_rect(int x, int y, int width, int height, Color colour, bool outline) {
    if (outline) {
        blit::outline_rect(composer().frame, x, y, width, height, rgba(colour));
    } else {
        blit::fill_rect(composer().frame, x, y, width, height, rgba(colour));
    }
}

void compose_text(const char* text, int x, int y, Color colour) {
    if (*text == '\0') return;
    const blit::Image& image = label(text, colour);
    // Source and destination have the same size, so the text is copied unscaled; its colour is
    // already in the pixels.
    blit::draw_picture(
        composer().frame, image,
        blit::Placement{0, 0, image.width, image.height, static_cast<float>(x), static_cast<float>(y),
                        static_cast<float>(image.width), static_cast<float>(image.height)});
}

}  // namespace web_backend
