// The settings as a complete, commented settings file.

#include <cstdio>

#include "settings/settings_file.h"

namespace {

// Each line of prose in these texts must start with #, since the result is read back as TOML. The
// later section texts begin with an empty line, which sets them off from the settings before them.
constexpr const char* settings_header =
    "# Kestrix settings. The game reads this file at start and never writes it;\n"
    "# a setting left out keeps its default, and anything it cannot use is\n"
    "# reported in one WARNING line and ignored.\n";

// The [keys] line has to come last: TOML puts a setting in the table whose header was read last,
// so the action lines that settings_text adds next land in [keys]. The arrow key examples stay
// behind # and so set nothing.
constexpr const char* keys_section_comment =
    "\n"
    "# Keys of every action. Keys are physical keys named as SDL names them\n"
    "# (\"W\", \"Space\", \"Up\", \"Left\", \"F11\", \"Escape\", \"Return\", \"Right Shift\"),\n"
    "# W being the key left of E whatever the layout; \"Alt+\", \"Ctrl+\" or\n"
    "# \"Shift+\" before a name asks for that modifier too. A key belongs to one\n"
    "# action only. restart starts the level again while the game is paused or\n"
    "# the ship is lost; rewind is the key of rewinding; controls shows and\n"
    "# hides the card of the controls. To steer with the arrow keys as well:\n"
    "#   up = [\"W\", \"Up\"]\n"
    "#   left = [\"A\", \"Left\"]\n"
    "#   down = [\"S\", \"Down\"]\n"
    "#   right = [\"D\", \"Right\"]\n"
    "[keys]\n";

// An unset side is written behind #, so reading the file back leaves it unset instead of fixing it
// at otherwise. With "width" and 1300, an unset value gives "# width = 1300", and a value of 1600
// gives "width = 1600".
std::string window_side_line(const char* name, const std::optional<int>& value, int otherwise) {
    return (value ? "" : "# ") + std::string(name) + " = " + std::to_string(value.value_or(otherwise)) + "\n";
}

// The example goes out as it stands, so the caller passes it with its TOML quotes already on; a
// set folder gets its quotes from toml_quoted.
std::string folder_setting_line(const std::optional<std::string>& folder, const char* example) {
    return folder ? "folder = " + toml_quoted(*folder) + "\n" : std::string("# folder = ") + example + "\n";
}

}  // namespace

std::string toml_quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            // The escape takes six characters and the closing zero, so seven of the eight bytes
            // are used.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string toml_list(const std::vector<std::string>& names) {
    std::string out = "[";
    // The separator goes before each name but the first: two names give ["W", "Up"], and an empty
    // list gives [].
    for (std::size_t i = 0; i < names.size(); ++i) out += (i > 0 ? ", " : "") + toml_quoted(names[i]);
    return out + "]";
}

std::string settings_text(const Settings& s) {
    std::string out = settings_header;
    out += keys_section_comment;
    for (const Action action : all_actions) {
        out += std::string(action_name(action)) + " = " + toml_list(s.keys_of(action)) + "\n";
    }
    out +=
        "\n"
        "# Game pads. Buttons are named as SDL names them: \"a\", \"b\", \"x\", \"y\",\n"
        "# \"back\", \"start\", \"leftshoulder\", \"rightshoulder\", \"leftstick\",\n"
        "# \"rightstick\". The D-pad and the left stick move, the right trigger\n"
        "# fires too. dead_zone: how far (0 to 32767) the stick must be pushed.\n"
        "[pad]\n";
    out += "fire = " + toml_list(s.pad.fire) + "\n";
    out += "pause = " + toml_list(s.pad.pause) + "\n";
    out += "rewind = " + toml_list(s.pad.rewind) + "\n";
    out += "dead_zone = " + std::to_string(s.pad.dead_zone) + "\n";
    out +=
        "\n"
        "# Sound: volume from 0 to 100; muted = true starts without sound (the\n"
        "# mute key switches it off and on while playing).\n"
        "[sound]\n";
    out += "volume = " + std::to_string(s.sound.volume) + "\n";
    out += std::string("muted = ") + (s.sound.muted ? "true" : "false") + "\n";
    out +=
        "\n"
        "# The window. Left out, the game opens as it was when it last ended\n"
        "# (remembered in $XDG_STATE_HOME/kestrix/window.toml); set here, these win.\n"
        "[window]\n";
    out += window_side_line("width", s.window.width, 1300);
    out += window_side_line("height", s.window.height, 750);
    // Unset is not the same as false: unset gives "# full_screen = false" and leaves the
    // remembered window in charge, while a set false overrides it in start_window.
    out += (s.window.fullscreen ? "" : "# ") + std::string("full_screen = ") +
           (s.window.fullscreen.value_or(false) ? "true" : "false") + "\n";
    out +=
        "\n"
        "# Screenshots: by default a Kestrix folder in the pictures folder\n"
        "# (XDG_PICTURES_DIR in ~/.config/user-dirs.dirs), else\n"
        "# $XDG_DATA_HOME/kestrix/screenshots. A folder that does not start with\n"
        "# \"/\" is in the home folder (\"~/Shots\" and \"Shots\" alike).\n"
        "[screenshots]\n";
    out += folder_setting_line(s.folders.screenshots, "\"~/Pictures/Kestrix\"");
    out +=
        "\n"
        "# Recordings of the sessions: by default in $XDG_DATA_HOME/kestrix/replays;\n"
        "# the newest `keep` (1 to 100000) are kept. A folder as for screenshots.\n"
        "[replays]\n";
    out += folder_setting_line(s.folders.replays, "\"~/.local/share/kestrix/replays\"");
    out += "keep = " + std::to_string(s.folders.replays_kept) + "\n";
    out +=
        "\n"
        "# Hints over the game: the card of the controls (at the first start, on\n"
        "# pause and on its key), the notice of a lost ship, the notice of warnings\n"
        "# at start and the MUTED mark. show = false leaves the game's own screen\n"
        "# bare; starting again and rewinding still work.\n"
        "[hints]\n";
    out += std::string("show = ") + (s.hints.show ? "true" : "false") + "\n";
    return out;
}
