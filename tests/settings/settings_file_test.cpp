/*
 * Checks how settings text becomes a Settings value plus warnings, and how that value is printed
 * back to text. A table of small files goes through parse_settings, each compared with the
 * defaults after a few changes and with the warnings it should cause. A second test sends settings
 * through settings_text and parse_settings again, and a third splits key names into modifiers and
 * key. Key and button names are judged by the small sets in test_names, so names used in a case
 * must be in there unless the case is about an unknown one.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A few of SDL's names, matched without case as SDL does.
NameChecks test_names() {
    // Static, so the lambdas below can use the sets without capturing them and the sets outlive
    // this call. Entries must be in lower case, since names are lowered before the lookup.
    static const std::set<std::string> keys{
        "w", "a",  "s",    "d",    "space", "p",        "f11", "return",    "f12", "escape",
        "m", "up", "down", "left", "right", "keypad +", "r",   "backspace", "f1"};
    static const std::set<std::string> buttons{"a", "b", "start", "back"};
    return NameChecks{[](std::string_view name) { return keys.contains(lowered(name)); },
                      [](std::string_view name) { return buttons.contains(lowered(name)); }};
}

// One settings file and its outcome. The expected settings are given as changes to the defaults,
// so a case names only what its file alters, and an empty function means that nothing may change.
struct FileCase {
    const char* what;
    const char* text;
    std::function<void(Settings&)> expected;  // applied to the defaults
    // The number of entries must equal the number of warnings, so an empty list demands that there
    // are none.
    std::vector<std::string> warnings;        // a piece of each warning
};

const FileCase file_cases[] = {
    {"empty", "", [](Settings&) {}, {}},
    {"arrow keys, sound and pad",
     "[keys]\nup = [\"W\", \"Up\"]\nleft = [\"A\", \"Left\"]\ndown = \"Down\"\nright = [\"Right\"]\n"
     "quit = []\n[sound]\nvolume = 40\nmuted = true\n[pad]\nfire = [\"a\", \"b\"]\ndead_zone = 4000\n",
     [](Settings& s) {
         // A list in the file replaces the default keys instead of adding to them, and a single
         // string such as "Down" counts as a list of one.
         s.keys_of(Action::up) = {"W", "Up"};
         s.keys_of(Action::left) = {"A", "Left"};
         s.keys_of(Action::down) = {"Down"};
         s.keys_of(Action::right) = {"Right"};
         // An empty list is valid and leaves the action without keys; for quit alone this brings a
         // warning, though the setting is still taken.
         s.keys_of(Action::quit) = {};
         s.sound = {40, true};
         s.pad.fire = {"a", "b"};
         s.pad.dead_zone = 4000;
     },
     {"keys.quit: no key quits the game; the window's close button still does"}},
    {"window and folders",
     "[window]\nwidth = 1000\nheight = 600\nfull_screen = true\n[screenshots]\nfolder = \"~/shots\"\n"
     "[replays]\nfolder = \"/tmp/r\"\nkeep = 5\n",
     [](Settings& s) {
         s.window = {1000, 600, true};
         s.folders = {"~/shots", "/tmp/r", 5};
     },
     {}},
    {"malformed at line 3 keeps every default",
     "[sound]\nvolume = 40\nmuted = tru\n",
     [](Settings&) {},
     {"[my.toml] line 3, column"}},
    {"unknown section and names",
     "top = 1\n[colours]\nship = 2\n[sound]\nbass = 3\nvolume = 70\n[keys]\njump = [\"Up\"]\n",
     [](Settings& s) { s.sound.volume = 70; },
     {"top: there is no such setting outside a section", "[colours]: there is no such section",
      "sound.bass: there is no such setting", "keys.jump: there is no such action"}},
    {"wrong types keep the defaults",
     "[sound]\nvolume = \"loud\"\nmuted = 1\n[keys]\nup = 5\n[window]\nwidth = 1000.5\n"
     "[screenshots]\nfolder = 3\n",
     [](Settings&) {},
     {"sound.volume: 'loud' is not a whole number; using 100",
      "sound.muted: 1 is not true or false; using false", "keys.up: 5 is not a key name; using [\"W\"]",
      "window.width: 1000.5 is not a whole number; using the remembered window",
      "screenshots.folder: 3 is not a folder name; using the default"}},
    {"out of range is brought into range",
     "[sound]\nvolume = 150\n[pad]\ndead_zone = -1\n[window]\nheight = 10\n[replays]\nkeep = 0\n",
     [](Settings& s) {
         // Numbers of the right type are moved to the nearest bound, not replaced by the default:
         // 150 becomes 100, -1 becomes 0 and 0 replays become 1.
         s.sound.volume = 100;
         s.pad.dead_zone = 0;
         s.window.height = min_window_side;
         s.folders.replays_kept = 1;
     },
     {"sound.volume: 150 is out of range (0 to 100); using 100", "pad.dead_zone: -1 is out of range",
      "window.height: 10 is out of range", "replays.keep: 0 is out of range (1 to 100000); using 1"}},
    {"unknown key and button names",
     "[keys]\nup = [\"Upp\", \"Up\"]\ndown = [\"Nope\"]\nfull_screen = [\"Alt+Return\", \"Alt+\"]\n"
     "[pad]\npause = [\"select\"]\n",
     [](Settings& s) {
         // Unknown names are dropped one by one and the rest of the list stays. Where none is
         // left, as for down and the pad's pause, the default list is kept, so those two need no
         // change here.
         s.keys_of(Action::up) = {"Up"};
         s.keys_of(Action::fullscreen) = {"Alt+Return"};
     },
     {"keys.up: there is no key called \"Upp\"; using [\"Up\"]",
      "keys.down: there is no key called \"Nope\"; using [\"S\"]",
      "keys.full_screen: there is no key called \"Alt+\"; using [\"Alt+Return\"]",
      "pad.pause: there is no pad button called \"select\"; using [\"start\"]"}},
    {"hints off, and the pad's rewind",
     "[hints]\nshow = false\n[pad]\nrewind = [\"b\"]\n[keys]\nrewind = [\"Backspace\", \"Left\"]\n",
     [](Settings& s) {
         s.hints.show = false;
         s.pad.rewind = {"b"};
         // Left is also a key name that the arrow case gives to another action; here nothing else
         // holds it, so there is no warning.
         s.keys_of(Action::rewind) = {"Backspace", "Left"};
     },
     {}},
    {"hints that are not true or false stay on",
     "[hints]\nshow = 0\nmore = true\n",
     [](Settings&) {},
     {"hints.show: 0 is not true or false; using true", "hints.more: there is no such setting"}},
    {"a key bound to two actions stays with the first",
     "[keys]\nfire = [\"Space\", \"w\"]\nquit = [\"Escape\", \"Alt+Return\", \"Return\"]\n",
     [](Settings& s) {
         // The clash is found without regard to case: "w" in the file meets the default "W" of up.
         s.keys_of(Action::fire) = {"Space"};
         // Chords are compared with their modifiers, so Alt+Return is lost to full_screen while
         // plain Return stays with quit.
         s.keys_of(Action::quit) = {"Escape", "Return"};
     },
     {"keys.fire: \"w\" is bound to up already; using [\"Space\"]",
      "keys.quit: \"Alt+Return\" is bound to full_screen already; using [\"Escape\", \"Return\"]"}},
    {"a quit key taken by another action leaves none",
     "[keys]\npause = [\"P\", \"Escape\"]\n",
     [](Settings& s) {
         // The file never mentions quit, yet its default Escape gives way to the key list written
         // for pause. That leaves quit empty, which brings the second warning.
         s.keys_of(Action::pause) = {"P", "Escape"};
         s.keys_of(Action::quit) = {};
     },
     {"keys.quit: \"Escape\" is bound to pause already; using []", "keys.quit: no key quits the game"}},
    {"a list holds a handful of names; what is dropped is named",
     "[keys]\nup = [\"W\", \"W\", \"W\", \"W\", \"W\", \"W\", \"W\", \"W\", \"Up\", 5, \"Nope\", \"W\", "
     "\"W\"]\n"
     "left = [\"A\", \"A\", \"A\", \"A\", \"A\", \"A\", \"A\", \"A\", \"Left\"]\n"
     "[pad]\nfire = [\"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"a\", \"b\"]\n",
     [](Settings& s) {
         // The first 8 entries are kept, repeats included. The up list has 13, so 5 are dropped:
         // three are named and the other two counted. Dropped entries aren't checked further, so 5
         // and "Nope" cause no warnings of their own.
         s.keys_of(Action::up) = KeyList(8, "W");
         s.keys_of(Action::left) = KeyList(8, "A");
         s.pad.fire = std::vector<std::string>(8, "a");
     },
     {"keys.up: a list holds at most 8 key names; dropped \"Up\", 5, \"Nope\" and 2 more",
      "keys.left: a list holds at most 8 key names; dropped \"Left\"",
      "pad.fire: a list holds at most 8 pad button names; dropped \"b\""}},
};

// Warnings are matched by content and not by order, but their number must agree exactly.
TEST(SettingsFile, EachFileGivesItsSettingsAndWarnings) {
    for (const FileCase& c : file_cases) {
        SCOPED_TRACE(c.what);
        const SettingsRead read = parse_settings(c.text, "my.toml", test_names());
        Settings expected;
        c.expected(expected);
        EXPECT_EQ(read.settings, expected);
        // An assertion rather than an expectation: a wrong count ends the whole test here, and
        // later cases in the table are not run.
        ASSERT_EQ(read.warnings.size(), c.warnings.size()) << ::testing::PrintToString(read.warnings);
        for (const std::string& piece : c.warnings) {
            // Exactly one match is asked for, so a piece must be specific enough not to occur in
            // two warnings of the same file.
            EXPECT_EQ(std::count_if(read.warnings.begin(), read.warnings.end(),
                                    [&](const std::string& w) { return w.find(piece) != std::string::npos; }),
                      1)
                << piece << " in " << ::testing::PrintToString(read.warnings);
        }
        for (const std::string& warning : read.warnings) {
            EXPECT_TRUE(warning.starts_with("SETTINGS: [my.toml] ")) << warning;
        }
    }
}

// The values are picked to be hard to print: empty lists, unset optionals, a key name with a plus
// sign in it, and quotes and a backslash that need escaping. The defaults go through the same
// round trip.
TEST(SettingsFile, PrintedSettingsReadBackTheSameWithoutWarnings) {
    Settings changed;
    changed.keys_of(Action::up) = {"W", "Up"};
    changed.keys_of(Action::fullscreen) = {};
    changed.keys_of(Action::mute) = {"Keypad +"};
    changed.pad = {{"b"}, {"back", "start"}, {}, 100};
    changed.hints.show = false;
    changed.keys_of(Action::restart) = {"Shift+R"};
    changed.sound = {0, true};
    // The unset height must come back unset, not as a number.
    changed.window = {800, std::nullopt, false};
    changed.folders = {"/tmp/a \"quoted\" \\ folder", std::nullopt, 7};
    for (const Settings& settings : {Settings{}, changed}) {
        const std::string text = settings_text(settings);
        const SettingsRead read = parse_settings(text, "printed.toml", test_names());
        EXPECT_EQ(read.settings, settings) << text;
        EXPECT_TRUE(read.warnings.empty()) << ::testing::PrintToString(read.warnings);
    }
}

// A plus sign both joins modifiers and occurs in key names, so splitting can't simply cut at each
// one.
TEST(SettingsFile, KeyNamesSplitOffTheirModifiers) {
    struct Case {
        const char* text;
        unsigned modifiers;
        const char* key;
    };
    // "Keypad +" stays whole because "Keypad " is no modifier. "Alt+" has no key after the
    // modifier and is kept whole as a key name, which the name check can then refuse. In "Shift++"
    // the first plus joins and the second is the key.
    const Case cases[] = {
        {"Return", 0, "Return"},
        {"Alt+Return", modifier_alt, "Return"},
        {"ctrl+shift+F1", modifier_ctrl | modifier_shift, "F1"},
        {"Keypad +", 0, "Keypad +"},
        {"Alt+", 0, "Alt+"},
        {"Shift++", modifier_shift, "+"},
    };
    for (const Case& c : cases) {
        const KeyChord chord = split_key(c.text);
        EXPECT_EQ(chord.modifiers, c.modifiers) << c.text;
        EXPECT_EQ(chord.key, c.key) << c.text;
    }
}

}  // namespace
