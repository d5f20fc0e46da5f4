/*
 * Turns the command line into a ParsedGameOptions with CLI11. Options are declared on a CLI::App
 * bound to local strings and to the flags of the result; one parse fills them, and the strings
 * that were given are then copied into the optional fields. Help, version and bad arguments leave
 * the parse as exceptions, which are caught here and become a status and a text, so the caller
 * does the printing and the exiting.
 */
#include "app/game_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "app/replay_steering.h"
#include "common/plain_help.h"

#ifndef KESTRIX_VERSION
#error "the build defines KESTRIX_VERSION"
#endif

std::string game_version_text() { return std::string("kestrix ") + KESTRIX_VERSION; }

ParsedGameOptions parse_game_options(int argc, const char* const* argv) {
    ParsedGameOptions parsed;
    // Flags are written through this reference during the parse, so after bad arguments some may
    // already be set: exit_status has to be looked at before the options.
    GameOptions& o = parsed.options;
    // The parser holds references to these strings, so they are declared before it and must live
    // until the parse is done.
    std::string assets;
    std::string record;
    std::string replay;
    std::string final_state;
    std::string frame_times;
    std::string settings;
    std::string continue_file;
    std::string at;

    CLI::App app{
        "Kestrix: a 2D shoot-'em-up. W A S D move, Space fires, P pauses, F1 shows the card of the "
        "controls (it shows at the first start and on every pause too), Backspace rewinds five seconds a "
        "press (held, the game runs back; the recording is cut back with it), R starts the level again "
        "while paused or once the ship is lost, F11 or Alt+Enter switches full screen, F12 saves a "
        "screenshot, M "
        "mutes, Escape quits. A game pad plays too. Every session is recorded in "
        "$XDG_DATA_HOME/kestrix/replays (the newest 50 are kept). Every INFO, WARNING and ERROR line is "
        "also written to $XDG_STATE_HOME/kestrix/kestrix.log (the session before's in kestrix.log.1). "
        "Keys, pad buttons, sound, window, folders and hints (the card and the notices over the game; "
        "[hints] show = false leaves the screen bare) are set in $XDG_CONFIG_HOME/kestrix/settings.toml "
        "(~/.config/kestrix/settings.toml); --print-settings prints a complete one. To steer with the "
        "arrow keys as well, it holds:\n"
        "  [keys]\n  up = [\"W\", \"Up\"]\n  left = [\"A\", \"Left\"]\n  down = [\"S\", \"Down\"]\n"
        "  right = [\"D\", \"Right\"]"};
    app.name("kestrix");
    use_plain_help(app);
    app.set_version_flag("--version", game_version_text(), "print the version and exit");
    // A name that is no existing folder fails the parse, with status 2, before the game looks for
    // a picture.
    app.add_option("--assets", assets, "read the pictures and sounds from DIR (else KESTRIX_ASSETS)")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--fullscreen", o.fullscreen, "fill the whole screen");
    app.add_option("--frame-times", frame_times,
                   "write each frame's interval since the previous frame's start, in whole microseconds, "
                   "one line per frame, to FILE")
        ->option_text("FILE");
    auto* record_option =
        app.add_option("--record", record, "record the session in FILE instead of the replays folder")
            ->option_text("FILE");
    auto* no_record_option = app.add_flag("--no-record", o.no_record, "record nothing");
    // CLI11 applies an exclusion in both directions, so each pair is declared once. --replay with
    // --no-record stays allowed, and so does --continue with --record, whose two files
    // prepare_continue compares.
    record_option->excludes(no_record_option);
    auto* replay_option =
        app.add_option("--replay", replay,
                       "play the recording in FILE. Keys: Space or P pauses; paused, Left and Right step "
                       "one update; playing, they seek 10 seconds, Page Up and Page Down a minute; Home and "
                       "End go to the start and the end, 1 to 9 to 10% to 90%; - and + change the speed "
                       "(1/4 to 16 times); a pad's shoulder buttons seek, Start pauses; Escape, F11")
            ->option_text("FILE")
            ->excludes(record_option);
    // Without --replay this is an error and not silently ignored.
    app.add_option("--at", at,
                   "start the replay paused at TIME: minutes and seconds (12:05) or an update number")
        ->option_text("TIME")
        ->needs(replay_option)
        ->check(CLI::Validator(
            [](const std::string& text) {
                // An empty string tells CLI11 that the text is accepted; any other becomes the
                // message of a parse error.
                return parse_replay_time(text.c_str()) ? std::string()
                                                       : "not m:ss or an update number: " + text;
            },
            "TIME"));
    // Takes no value or one: a following word that is not an option is read as the file, and with
    // none the string stays empty.
    auto* continue_option =
        app.add_option("--continue", continue_file,
                       "run through the recording in FILE (else the newest recording) and play on from its "
                       "last update; the new recording holds the old one's input, then the new")
            ->option_text("[FILE]")
            ->expected(0, 1)
            ->excludes(replay_option);
    app.add_option("--final-state", final_state, "at exit, write the state of the last update to FILE")
        ->option_text("FILE");

    app.add_option("--settings", settings, "read the settings from FILE instead of settings.toml")
        ->option_text("FILE");
    app.add_flag("--print-settings", o.print_settings,
                 "print the settings in effect as a complete, commented settings file and exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.exit_status = 0;
        parsed.output = app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.exit_status = 0;
        parsed.output = game_version_text();
        return parsed;
    } catch (const CLI::ParseError& e) {
        // The help and version exceptions derive from ParseError too, so this handler must stay
        // the last; ahead of them it would turn --help into an error with status 2.
        parsed.exit_status = 2;
        parsed.output = std::string("kestrix: ") + e.what();
        // Messages can span lines, and the caller is promised a single one: "a\nb" becomes "a b".
        std::replace(parsed.output.begin(), parsed.output.end(), '\n', ' ');
        parsed.output += " (run 'kestrix --help' for the options)";
        return parsed;
    }
    // The count, not an empty string, tells whether an option was given; one that was not leaves
    // its field without a value.
    if (app.count("--assets") > 0) o.assets = assets;
    if (app.count("--frame-times") > 0) o.frame_times = frame_times;
    if (app.count("--record") > 0) o.record = record;
    if (app.count("--replay") > 0) o.replay = replay;
    o.continue_session = continue_option->count() > 0;
    // A bare --continue leaves the name empty: the newest recording.
    if (o.continue_session && !continue_file.empty()) o.continued = continue_file;
    if (app.count("--final-state") > 0) o.final_state = final_state;
    if (app.count("--settings") > 0) o.settings = settings;
    // The validator has already accepted this text with the same function, so parsing it again
    // yields a value.
    if (app.count("--at") > 0) o.at = parse_replay_time(at.c_str());
    return parsed;
}
