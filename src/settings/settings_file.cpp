/*
 * Turns the text of a settings file into a Settings value and a list of warnings, starting from
 * the defaults. parse_settings parses the TOML and read_table hands each known section to its
 * reader; sections other than keys go through tables of KnownSetting, which pair a name with a
 * reading function. One SettingsReader is passed down through these calls and gathers the
 * warnings. The checks that span several actions, for duplicate keys and a missing quit key, run
 * once the sections are read. Text that is not valid TOML gives the defaults and one warning.
 */
#include "settings/settings_file.h"

#include <toml++/toml.h>

#include <cctype>
#include <cstdint>
#include <sstream>
#include <unordered_map>

namespace {

/// Collects the warnings of one file.
struct SettingsReader {
    // References, not copies: the path and the checks must outlive the reader, which holds because
    // parse_settings keeps it as a local.
    const std::string& path;
    const NameChecks& names;
    std::vector<std::string> warnings;

    void warn(const std::string& setting, const std::string& problem) {
        warnings.push_back("SETTINGS: [" + path + "] " + setting + ": " + problem);
    }
};

// Prints a node of any type through toml++'s stream output, so a warning can show a value of the
// wrong type, even a whole list.
std::string node_text(const toml::node& node) {
    std::ostringstream out;
    node.visit([&](auto&& value) { out << value; });
    return out.str();
}

std::string lower_ascii(std::string text) {
    // The cast to unsigned char matters where char is signed: std::tolower is undefined for
    // negative values other than EOF, and bytes above 127 would be negative.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// On entry `to` holds the fallback, and a node of another type leaves it alone. An integer out of
// range is moved to the nearer bound instead: with a range of 0 to 100, 150 becomes 100 and -5
// becomes 0, with a warning.
void read_int(SettingsReader& r, const std::string& setting, const toml::node& node, int low, int high,
              int& to) {
    const auto* value = node.as_integer();
    if (value == nullptr) {
        r.warn(setting, node_text(node) + " is not a whole number; using " + std::to_string(to));
        return;
    }
    // Compared at 64 bits before narrowing; cast to a 32-bit int first, 4294967296 would become 0
    // and pass as a valid volume.
    const std::int64_t v = value->get();
    if (v < low || v > high) {
        to = static_cast<int>(v < low ? low : high);
        r.warn(setting, std::to_string(v) + " is out of range (" + std::to_string(low) + " to " +
                            std::to_string(high) + "); using " + std::to_string(to));
        return;
    }
    to = static_cast<int>(v);
}

void read_bool(SettingsReader& r, const std::string& setting, const toml::node& node, bool& to) {
    if (const auto* value = node.as_boolean()) {
        to = value->get();
        return;
    }
    r.warn(setting, node_text(node) + " is not true or false; using " + (to ? "true" : "false"));
}

// An empty string is refused like a wrong type, so a folder setting that is present holds at least
// one character.
void read_string(SettingsReader& r, const std::string& setting, const toml::node& node,
                 std::optional<std::string>& to) {
    const auto* value = node.as_string();
    if (value != nullptr && !value->get().empty()) {
        to = value->get();
        return;
    }
    r.warn(setting,
           node_text(node) + " is not a folder name; using " + (to ? toml_quoted(*to) : "the default"));
}

/// The items of a list (or the one value that stands for a list of one), the
/// first max_names_per_list of them; what is left out is named in a
/// warning, so that no list costs more than a handful of names to check.
std::vector<const toml::node*> bounded_items(SettingsReader& r, const std::string& setting,
                                             const toml::node& node, const char* what) {
    const auto* list = node.as_array();
    // A lone value of any type passes as a single item; read_names judges whether it is a string.
    if (list == nullptr) return {&node};
    // These pointers lead into the parsed tree, so they are valid only while the root table in
    // parse_settings lives.
    std::vector<const toml::node*> items;
    for (std::size_t i = 0; i < list->size() && i < max_names_per_list; ++i) items.push_back(list->get(i));
    if (list->size() <= max_names_per_list) return items;
    // At most three dropped names are spelled out: with five dropped, the warning lists three and
    // ends in "and 2 more".
    constexpr std::size_t named = 3;
    const std::size_t dropped = list->size() - max_names_per_list;
    std::string names;
    for (std::size_t i = max_names_per_list; i < list->size() && i < max_names_per_list + named; ++i) {
        const toml::node& item = *list->get(i);
        names += (names.empty() ? "" : ", ") +
                 (item.is_string() ? toml_quoted(*item.value<std::string>()) : node_text(item));
    }
    if (dropped > named) names += " and " + std::to_string(dropped - named) + " more";
    r.warn(setting, "a list holds at most " + std::to_string(max_names_per_list) + " " + what +
                        " names; dropped " + names);
    return items;
}

/// A list of names, or one name alone. Names `exists` refuses are left out;
/// when none is left of a list that had some, the default stays.
void read_names(SettingsReader& r, const std::string& setting, const toml::node& node,
                const std::function<bool(std::string_view)>& exists, const char* what,
                std::vector<std::string>& to) {
    const std::vector<const toml::node*> items = bounded_items(r, setting, node, what);
    std::vector<std::string> names;
    std::vector<std::string> problems;
    for (const toml::node* item : items) {
        const auto* name = item->as_string();
        if (name == nullptr) {
            problems.push_back(node_text(*item) + " is not a " + what + " name");
        } else if (!exists(name->get())) {
            problems.push_back("there is no " + std::string(what) + " called " + toml_quoted(name->get()));
        } else {
            names.push_back(name->get());
        }
    }
    // An empty list has no problems, so it replaces the old one and leaves nothing bound. A partly
    // valid list replaces it with the valid names. The warnings wait until after this line because
    // each quotes the list now in force.
    if (problems.empty() || !names.empty()) to = names;
    for (const std::string& problem : problems) r.warn(setting, problem + "; using " + toml_list(to));
}

// Modifiers are split off before the check, so "Ctrl+W" exists whenever "W" does. "Alt+" alone is
// looked up whole, since split_key removes a prefix only when something follows it.
bool key_exists(const NameChecks& names, std::string_view text) { return names.key(split_key(text).key); }

void read_keys(SettingsReader& r, const toml::table& table, Settings& s) {
    const auto key_check = [&](std::string_view text) { return key_exists(r.names, text); };
    for (const Action action : all_actions) {
        const toml::node* node = table.get(action_name(action));
        if (node != nullptr) {
            read_names(r, "keys." + std::string(action_name(action)), *node, key_check, "key",
                       s.keys_of(action));
        }
    }
    // The loop above looks up known actions only, so a misspelt name would go unnoticed without
    // this second pass over the table.
    for (auto&& [name, node] : table) {
        bool known = false;
        for (const Action action : all_actions) known = known || name.str() == action_name(action);
        if (!known) r.warn("keys." + std::string(name.str()), "there is no such action; ignored");
    }
}

// A key as the bindings match it: its modifiers and its name without case.
std::string chord_key(const std::string& name) {
    // "Alt+Return" and "alt+RETURN" both become "1+return". The modifiers are summed as bits, so
    // their order does not matter either: "Ctrl+Alt+X" and "Alt+Ctrl+X" both give "3+x".
    const KeyChord chord = split_key(name);
    return std::to_string(chord.modifiers) + "+" + lower_ascii(chord.key);
}

/// A key bound to two actions keeps the first (in the file's order of
/// actions) and leaves the later ones. One look-up per key: the owner of
/// each key kept so far is remembered.
void drop_duplicate_keys(SettingsReader& r, Settings& s) {
    std::unordered_map<std::string, std::size_t> owners;
    for (std::size_t a = 0; a < action_count; ++a) {
        KeyList& list = s.keys[a];
        std::vector<std::string> problems;
        KeyList kept;
        for (std::string& key : list) {
            // try_emplace inserts only when the key has no owner yet, and `first` tells whether it
            // did. The owner test below lets one action name the same key twice. Defaults take
            // part as well: with up set to "Space", the default key of fire is dropped.
            const auto [owner, first] = owners.try_emplace(chord_key(key), a);
            if (first || owner->second == a) {
                kept.push_back(std::move(key));
            } else {
                problems.push_back(toml_quoted(key) + " is bound to " +
                                   std::string(action_name(all_actions[owner->second])) + " already");
            }
        }
        list = std::move(kept);
        for (const std::string& problem : problems) {
            r.warn("keys." + std::string(action_name(all_actions[a])),
                   problem + "; using " + toml_list(list));
        }
    }
}

/// Only the window's close button ends a game whose quit action has no key.
void warn_of_no_quit_key(SettingsReader& r, const Settings& s) {
    if (s.keys_of(Action::quit).empty())
        r.warn("keys.quit", "no key quits the game; the window's close button still does");
}

using SettingReadFn = std::function<void(SettingsReader&, const std::string&, const toml::node&, Settings&)>;

// The name is the one within the section, without the section itself. It views a string literal
// from the tables below, so nothing has to own the text.
struct KnownSetting {
    std::string_view name;
    SettingReadFn read;
};

// Walks what the file holds rather than the known fields, so a setting the file omits is not
// touched. Readers get the full name, such as "sound.volume", for their warnings.
void read_section(SettingsReader& r, std::string_view section, const toml::table& table,
                  const std::vector<KnownSetting>& known, Settings& s) {
    for (auto&& [name, node] : table) {
        const std::string setting = std::string(section) + "." + std::string(name.str());
        bool found = false;
        for (const KnownSetting& field : known) {
            if (field.name == name.str()) {
                field.read(r, setting, node, s);
                found = true;
            }
        }
        if (!found) r.warn(setting, "there is no such setting; ignored");
    }
}

// Built at the first call and kept, so the returned reference stays valid. The lambdas capture
// nothing; the reader and the Settings arrive as arguments, which lets one table serve several
// parses.
const std::vector<KnownSetting>& pad_fields() {
    static const std::vector<KnownSetting> fields{
        {"fire", [](SettingsReader& r, const std::string& k, const toml::node& n,
                    Settings& s) { read_names(r, k, n, r.names.pad_button, "pad button", s.pad.fire); }},
        {"pause", [](SettingsReader& r, const std::string& k, const toml::node& n,
                     Settings& s) { read_names(r, k, n, r.names.pad_button, "pad button", s.pad.pause); }},
        {"rewind", [](SettingsReader& r, const std::string& k, const toml::node& n,
                      Settings& s) { read_names(r, k, n, r.names.pad_button, "pad button", s.pad.rewind); }},
        {"dead_zone", [](SettingsReader& r, const std::string& k, const toml::node& n,
                         Settings& s) { read_int(r, k, n, 0, 32767, s.pad.dead_zone); }},
    };
    return fields;
}

const std::vector<KnownSetting>& sound_fields() {
    static const std::vector<KnownSetting> fields{
        {"volume", [](SettingsReader& r, const std::string& k, const toml::node& n,
                      Settings& s) { read_int(r, k, n, 0, 100, s.sound.volume); }},
        {"muted", [](SettingsReader& r, const std::string& k, const toml::node& n,
                     Settings& s) { read_bool(r, k, n, s.sound.muted); }},
    };
    return fields;
}

// A window setting left unset keeps the remembered window.
void read_side(SettingsReader& r, const std::string& setting, const toml::node& node,
               std::optional<int>& to) {
    // The type is checked before read_int is called, because its own warning would name the
    // placeholder 0 below as the value in use.
    if (!node.is_integer()) {
        r.warn(setting, node_text(node) + " is not a whole number; using the remembered window");
        return;
    }
    int side = 0;
    // The node is an integer by now, so read_int is sure to write `side`: a width of 100 becomes
    // 200, the smallest allowed.
    read_int(r, setting, node, min_window_side, max_window_side, side);
    to = side;
}

// Unlike read_bool, a refused value leaves `to` unset when it was unset, and the warning names the
// remembered window instead of true or false.
void read_full_screen(SettingsReader& r, const std::string& setting, const toml::node& node,
                      std::optional<bool>& to) {
    if (const auto* value = node.as_boolean()) {
        to = value->get();
        return;
    }
    r.warn(setting, node_text(node) + " is not true or false; using the remembered window");
}

const std::vector<KnownSetting>& window_fields() {
    static const std::vector<KnownSetting> fields{
        {"width", [](SettingsReader& r, const std::string& k, const toml::node& n,
                     Settings& s) { read_side(r, k, n, s.window.width); }},
        {"height", [](SettingsReader& r, const std::string& k, const toml::node& n,
                      Settings& s) { read_side(r, k, n, s.window.height); }},
        {"full_screen", [](SettingsReader& r, const std::string& k, const toml::node& n,
                           Settings& s) { read_full_screen(r, k, n, s.window.fullscreen); }},
    };
    return fields;
}

const std::vector<KnownSetting>& screenshot_fields() {
    static const std::vector<KnownSetting> fields{
        {"folder", [](SettingsReader& r, const std::string& k, const toml::node& n,
                      Settings& s) { read_string(r, k, n, s.folders.screenshots); }},
    };
    return fields;
}

const std::vector<KnownSetting>& replay_fields() {
    static const std::vector<KnownSetting> fields{
        {"folder", [](SettingsReader& r, const std::string& k, const toml::node& n,
                      Settings& s) { read_string(r, k, n, s.folders.replays); }},
        {"keep",
         [](SettingsReader& r, const std::string& k, const toml::node& n, Settings& s) {
             // read_int writes an int while replays_kept is a std::size_t, so the number passes
             // through a local. It starts at the current count, which survives a value of the
             // wrong type, and the lower bound of 1 keeps a negative number from reaching the cast
             // back.
             int keep = static_cast<int>(s.folders.replays_kept);
             read_int(r, k, n, 1, 100000, keep);
             s.folders.replays_kept = static_cast<std::size_t>(keep);
         }},
    };
    return fields;
}

const std::vector<KnownSetting>& hint_fields() {
    static const std::vector<KnownSetting> fields{
        {"show", [](SettingsReader& r, const std::string& k, const toml::node& n,
                    Settings& s) { read_bool(r, k, n, s.hints.show); }},
    };
    return fields;
}

void read_table(SettingsReader& r, const toml::table& root, Settings& s) {
    for (auto&& [name, node] : root) {
        const std::string section(name.str());
        const toml::table* table = node.as_table();
        // An entry that is no table, such as a volume written above the first section header, is
        // warned of and skipped.
        if (table == nullptr) {
            r.warn(section, "there is no such setting outside a section; ignored");
        } else if (section == "keys") {
            read_keys(r, *table, s);
        } else if (section == "pad") {
            read_section(r, section, *table, pad_fields(), s);
        } else if (section == "sound") {
            read_section(r, section, *table, sound_fields(), s);
        } else if (section == "window") {
            read_section(r, section, *table, window_fields(), s);
        } else if (section == "screenshots") {
            read_section(r, section, *table, screenshot_fields(), s);
        } else if (section == "replays") {
            read_section(r, section, *table, replay_fields(), s);
        } else if (section == "hints") {
            read_section(r, section, *table, hint_fields(), s);
        } else {
            r.warn("[" + section + "]", "there is no such section; ignored");
        }
    }
    // Duplicates go first because dropping them can empty the quit list: with mute set to
    // "Escape", quit loses its only default key, and the next check then reports it.
    drop_duplicate_keys(r, s);
    warn_of_no_quit_key(r, s);
}

}  // namespace

SettingsRead parse_settings(std::string_view text, const std::string& path, const NameChecks& names) {
    SettingsReader reader{path, names, {}};
    SettingsRead read;
    try {
        const toml::table root = toml::parse(text, path);
        read_table(reader, root, read.settings);
    } catch (const toml::parse_error& error) {
        const toml::source_position at = error.source().begin;
        // The defaults are restored and the warning list is assigned, not appended to, so the
        // parse error stands alone in the result.
        read.settings = Settings{};
        reader.warnings = {"SETTINGS: [" + path + "] line " + std::to_string(at.line) + ", column " +
                           std::to_string(at.column) + ": " + std::string(error.description()) +
                           "; every setting keeps its default"};
    }
    read.warnings = std::move(reader.warnings);
    return read;
}
