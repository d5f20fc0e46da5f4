/*
 * Builds the wording of the card from the settings, then measures and paints it, as two separate
 * steps. controls_card turns key and button names into labels and rows, dropping actions that have
 * no key, and hands back plain text. draw_controls_card takes that text, lets column_of find how
 * wide each column must be, sizes the panel from the result and draws the panel before the text on
 * it. Height and drawing position are worked out from the same line counts, so a change to the
 * layout has to be made in both.
 */
#include "render/controls_card.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "render/layer_style.h"

namespace {

// The order here is the order within a group on the card: up, left, down, right reads "W A S D".
constexpr std::array<Action, 4> move_actions{Action::up, Action::left, Action::down, Action::right};

// Between the two columns, and between what is done and its keys.
constexpr int column_gap = 36;
constexpr int keys_gap = 16;

// The separator goes in front of each part but the first, so one part stands alone and an empty
// list gives "", which add_row takes as "no keys".
std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? between : "") + parts[i];
    return out;
}

std::vector<std::string> key_labels(const KeyList& keys) {
    std::vector<std::string> labels;
    for (const std::string& key : keys) labels.push_back(key_label(key));
    return labels;
}

// "W A S D, Up Left Down Right" when each direction has as many keys; else
// each direction with its own.
std::string move_keys(const Settings& settings) {
    const std::size_t count = settings.keys_of(Action::up).size();
    // With no movement keys at all the counts are all 0, which also passes as even: the loop below
    // adds nothing, the result is "" and the card has no Move row.
    const bool even = std::all_of(move_actions.begin(), move_actions.end(),
                                  [&](Action a) { return settings.keys_of(a).size() == count; });
    std::vector<std::string> parts;
    if (even) {
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<std::string> group;
            // Keys are grouped by their position in each direction's list. Index i is in range for
            // all four only because their counts were found equal.
            for (const Action a : move_actions) group.push_back(key_label(settings.keys_of(a)[i]));
            parts.push_back(joined(group, " "));
        }
        return joined(parts, ", ");
    }
    for (const Action a : move_actions) {
        // A direction without a key is skipped, or its name would stand there with nothing after
        // it.
        if (settings.keys_of(a).empty()) continue;
        parts.push_back(std::string(action_name(a)) + " " + joined(key_labels(settings.keys_of(a)), " "));
    }
    return joined(parts, "; ");
}

// The test is on `keys` alone, before `after` is added; otherwise an unbound action would still
// get a row holding just its remark.
void add_row(std::vector<CardRow>& rows, const char* what, const std::string& keys, const char* after = "") {
    if (!keys.empty()) rows.push_back(CardRow{what, keys + after});
}

std::string pad_labels(const std::vector<std::string>& buttons) {
    std::vector<std::string> labels;
    for (const std::string& button : buttons) labels.push_back(pad_button_label(button));
    return joined(labels, ", ");
}

// The stick, D-pad and right trigger are fixed text, not read from the settings, so Move and Fire
// are listed even when the pad's lists are empty. Pause and Rewind go through add_row and can drop
// out.
std::vector<CardRow> pad_rows(const PadSettings& pad) {
    std::vector<CardRow> rows{CardRow{"Move", "D-pad, left stick"}};
    const std::string fire = pad_labels(pad.fire);
    rows.push_back(CardRow{"Fire (held)", fire.empty() ? "right trigger" : fire + ", right trigger"});
    add_row(rows, "Pause", pad_labels(pad.pause));
    add_row(rows, "Rewind", pad_labels(pad.rewind));
    return rows;
}

// The member pointer picks which half of the row is measured, so one loop serves both columns. No
// rows give 0.
int widest(const std::vector<CardRow>& rows, std::string CardRow::*field) {
    int width = 0;
    for (const CardRow& row : rows) width = std::max(width, layer_text_width(row.*field));
    return width;
}

// Widths in pixels. width() counts keys_gap even when both widths are 0, so an empty column still
// measures 16; draw_controls_card therefore checks that the pad has rows before adding its width.
struct Column {
    int what_width = 0;
    int keys_width = 0;
    int width() const { return what_width + keys_gap + keys_width; }
};

Column column_of(const std::vector<CardRow>& rows) {
    if (rows.empty()) return {};
    return Column{widest(rows, &CardRow::what), widest(rows, &CardRow::keys)};
}

void draw_rows(const std::vector<CardRow>& rows, const Column& column, int x, int y, int line) {
    for (const CardRow& row : rows) {
        DrawText(row.what.c_str(), x, y, layer_dim_text_colour);
        DrawText(row.keys.c_str(), x + column.what_width + keys_gap, y, layer_text_colour);
        y += line;
    }
}

}  // namespace

std::string key_label(const std::string& key) {
    const KeyChord chord = split_key(key);
    std::string label;
    if ((chord.modifiers & modifier_ctrl) != 0) label += "Ctrl+";
    if ((chord.modifiers & modifier_alt) != 0) label += "Alt+";
    if ((chord.modifiers & modifier_shift) != 0) label += "Shift+";
    std::string name = chord.key;
    // toupper is undefined for negative values other than EOF, and a plain char outside ASCII may
    // be negative, hence the cast to unsigned char first.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return label + name;
}

std::string pad_button_label(const std::string& button) {
    // Names that a capital first letter alone would not make readable. The match is exact; any
    // other name falls through to the capitalising below.
    static constexpr struct {
        const char* name;
        const char* label;
    } known[] = {{"leftshoulder", "Left shoulder"},
                 {"rightshoulder", "Right shoulder"},
                 {"leftstick", "Left stick button"},
                 {"rightstick", "Right stick button"},
                 {"dpup", "D-pad up"},
                 {"dpdown", "D-pad down"},
                 {"dpleft", "D-pad left"},
                 {"dpright", "D-pad right"}};
    for (const auto& k : known) {
        if (button == k.name) return k.label;
    }
    std::string label = button;
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

// Rows appear on the card in the order of these calls.
ControlsCard controls_card(const Settings& settings, bool pads) {
    ControlsCard card;
    std::vector<CardRow>& rows = card.keyboard;
    const auto keys = [&](Action a) { return joined(key_labels(settings.keys_of(a)), ", "); };
    add_row(rows, "Move", move_keys(settings));
    add_row(rows, "Fire (held)", keys(Action::fire));
    add_row(rows, "Pause", keys(Action::pause));
    add_row(rows, "Start again", keys(Action::restart), " (paused, or the ship lost)");
    add_row(rows, "Rewind", keys(Action::rewind));
    add_row(rows, "This card", keys(Action::controls));
    add_row(rows, "Full screen", keys(Action::fullscreen));
    add_row(rows, "Mute", keys(Action::mute));
    add_row(rows, "Screenshot", keys(Action::screenshot));
    add_row(rows, "Quit", keys(Action::quit));
    // pad_rows gives at least two rows, so an empty card.pad means `pads` was false, and the
    // drawing leaves out the second column with its heading.
    if (pads) card.pad = pad_rows(settings.pad);
    // Each string is drawn as one line and is not wrapped: a longer one widens the whole panel.
    card.rules = {"Picked-up upgrades queue in the column at the right.",
                  "Each one slows the ship until it is installed:", "one at a time, while fire is released."};
    return card;
}

void draw_controls_card(const ControlsCard& card, const char* title) {
    const int line = layer_line_height();
    const Column keyboard = column_of(card.keyboard);
    const Column pad = column_of(card.pad);
    // The panel must hold the widest of three things: the columns side by side, the title and the
    // longest rule.
    int inner_width =
        keyboard.width() +
        (card.pad.empty() ? 0 : column_gap + std::max(pad.width(), layer_text_width("Game pad")));
    inner_width = std::max(inner_width, layer_text_width(title));
    for (const std::string& rule : card.rules) inner_width = std::max(inner_width, layer_text_width(rule));
    // The extra row is the "Game pad" heading. Ten keyboard rows beside four pad rows need max(10,
    // 5) = 10.
    const std::size_t rows = std::max(card.keyboard.size(), card.pad.empty() ? 0 : card.pad.size() + 1);
    const int width = inner_width + 2 * layer_padding;
    // Padding, title, half padding, rows, half padding, rules, padding. With lines of 23 pixels,
    // ten rows and three rules: 24 + 23 + 6 + 230 + 6 + 69 = 358.
    const int height = 2 * layer_padding + line + layer_padding / 2 + static_cast<int>(rows) * line +
                       layer_padding / 2 + static_cast<int>(card.rules.size()) * line;
    // Below the middle, clear of the ship's start and of the notice of a lost ship.
    const int x = std::max(0, (GetScreenWidth() - width) / 2);
    // Two thirds of the spare height go above the panel: 358 pixels on a screen of 720 leave 362,
    // so y is 241. On a screen smaller than the panel, 0 keeps the title in view and the bottom
    // runs off.
    const int y = std::max(0, (GetScreenHeight() - height) * 2 / 3);
    draw_layer_panel(x, y, width, height);

    int top = y + layer_padding;
    DrawText(title, x + (width - layer_text_width(title)) / 2, top, layer_text_colour);
    top += line + layer_padding / 2;
    const int left = x + layer_padding;
    draw_rows(card.keyboard, keyboard, left, top, line);
    if (!card.pad.empty()) {
        const int pad_left = left + keyboard.width() + column_gap;
        DrawText("Game pad", pad_left, top, layer_text_colour);
        draw_rows(card.pad, pad, pad_left, top + line, line);
    }
    // Moves on by the taller column, not the one drawn last, so the rules start below both.
    top += static_cast<int>(rows) * line + layer_padding / 2;
    for (const std::string& rule : card.rules) {
        DrawText(rule.c_str(), left, top, layer_text_colour);
        top += line;
    }
}
