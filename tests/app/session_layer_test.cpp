/*
 * Checks the layer around a played session: the controls card, the notices, starting again, and
 * that none of this alters the game itself. The first tests call the small decision functions
 * directly with tables of cases. The others drive whole sessions through session_pass, one input
 * sample per pass, after start has set up the state, the rewind past, the recorder and the layer
 * in that order. Recordings are checked by replaying their file from a fresh state and comparing
 * the state_block text with that of the session that wrote it.
 */
#include "app/session_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/frame.h"
#include "game/state_block.h"
#include "input/held_keys.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"
#include "replay/key_script_file.h"
#include "scratch_folder.h"

namespace {

TEST(SessionLayer, TheCardShowsAtAFirstStartOnItsKeyAndOnPause) {
    const CardState none{};
    // The two flags tell why the card is up: the first for a first start, the second because its
    // key was pressed. They are kept apart because a game key ends only the first kind.
    const CardState first{true, false};
    const CardState asked{false, true};
    struct Case {
        const char* what;
        CardState before;
        bool card_key, game_key, paused;
        CardState after;
    };
    const Case cases[] = {
        {"the first start's card stays until a game key", first, false, false, false, first},
        {"a game key ends it", first, false, true, false, none},
        {"a game key held while paused leaves it", first, false, true, true, first},
        {"its key hides it", first, true, false, false, none},
        {"its key shows a hidden card", none, true, false, false, asked},
        {"a card its key showed stays through game keys", asked, false, true, false, asked},
        {"its key again hides it", asked, true, false, false, none},
        {"its key while paused changes nothing", asked, true, false, true, asked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_card_state(c.before, c.card_key, c.game_key, c.paused), c.after) << c.what;
    }
    EXPECT_TRUE(card_shown(none, true)) << "every pause shows it";
    EXPECT_FALSE(card_shown(none, false));
    EXPECT_TRUE(card_shown(first, false));
    EXPECT_TRUE(card_shown(asked, false));
}

TEST(SessionLayer, TheLostShipIsNoticedASecondOfPlayAfterItWentAndForgottenWhenItIsBack) {
    // One row is a pass: whether the ship is there and the update number, then the expected loss
    // time and whether the notice is due. With the loss at 1169 and 60 updates to a second, 1228
    // is 59 updates later and too early, while 1229 is exactly 60 and due.
    struct Look {
        bool present;
        std::uint64_t frame;
        std::optional<std::uint64_t> lost_at;
        bool notice;
    };
    // One session looked at pass by pass.
    const Look looks[] = {
        {false, 0, std::nullopt, false},  // before the first update, which brings the ship
        {true, 1, std::nullopt, false},  {true, 1168, std::nullopt, false},
        {false, 1169, 1169, false},      {false, 1169, 1169, false},  // paused: the second is one of play
        {false, 1228, 1169, false},      {false, 1229, 1169, true},
        {false, 5000, 1169, true},       {false, 0, std::nullopt, false},  // started again
        {true, 1, std::nullopt, false},  {false, 30, 30, false},
        {true, 20, std::nullopt, false},  // taken back to before the loss
    };
    std::optional<std::uint64_t> lost_at;
    // Each result is fed into the next call, so the order of the rows matters: a repeated absence
    // must keep the first loss time, and update 0 or a ship that is back must clear it.
    for (const Look& look : looks) {
        lost_at = ship_lost_at(lost_at, look.present, look.frame);
        EXPECT_EQ(lost_at, look.lost_at) << "at update " << look.frame;
        EXPECT_EQ(lost_notice_due(lost_at, look.frame), look.notice) << "at update " << look.frame;
    }
}

TEST(SessionLayer, TheNoticesSayWhatHappenedAndWhatCanBeDone) {
    // At 60 updates a second, 1169 / 60 is 19.48, cut down to the 00:19 expected below.
    const NoticeKeys desktop = notice_keys(Settings{});
    EXPECT_EQ(
        lost_notice_lines(1169, desktop),
        (std::vector<std::string>{"SHIP LOST AT 00:19", "Backspace rewinds, R starts again, Escape quits"}));
    Settings page;
    // An action without keys drops out of the sentence, and one with several is named by its
    // first, so "ctrl+r" is shown as Ctrl+R and "R" is not mentioned.
    page.keys_of(Action::quit).clear();
    page.keys_of(Action::restart) = {"ctrl+r", "R"};
    // 60 * 3600 updates are 3600 seconds, shown as 60:00: minutes run on past 59 and no hours
    // appear.
    EXPECT_EQ(lost_notice_lines(60 * 3600, notice_keys(page)),
              (std::vector<std::string>{"SHIP LOST AT 60:00", "Backspace rewinds, Ctrl+R starts again"}));
    // With no keys to name, the second line is left out altogether rather than being empty.
    EXPECT_EQ(lost_notice_lines(30, NoticeKeys{}), std::vector<std::string>{"SHIP LOST AT 00:00"});

    struct Case {
        int warnings;
        const char* log;
        const char* home;
        const char* text;
    };
    // The home folder is shortened to ~ only where it is a whole leading part of the path: /home/p
    // must not match /home/pat, and a home of / or none at all leaves the path as it is. No
    // warnings give no text, and an empty log path means there is no file to point to.
    const Case cases[] = {
        {0, "/home/p/.local/state/kestrix/kestrix.log", "/home/p", ""},
        {1, "/home/p/.local/state/kestrix/kestrix.log", "/home/p",
         "1 warning at start: see ~/.local/state/kestrix/kestrix.log"},
        {2, "/var/tmp/state/kestrix/kestrix.log", "/home/p",
         "2 warnings at start: see /var/tmp/state/kestrix/kestrix.log"},
        {1, "/home/pat/kestrix.log", "/home/p", "1 warning at start: see /home/pat/kestrix.log"},
        {1, "/kestrix.log", "/", "1 warning at start: see /kestrix.log"},
        {3, "/x/kestrix.log", nullptr, "3 warnings at start: see /x/kestrix.log"},
        {2, "", "/home/p", "2 warnings at start: the log could not be written"},
    };
    for (const Case& c : cases) EXPECT_EQ(warnings_notice_text(c.warnings, c.log, c.home), c.text) << c.log;
}

// A played session with its layer, started up as the game starts it.
class SessionLayerTest : public testing::Test {
protected:
    void SetUp() override {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
    }

    void start(GameSession& session, SessionLayer& layer, const std::filesystem::path& recording) {
        start_up(session.state);
        // Copied before any update has run, so it holds the level at update 0.
        layer.started = session.state;
        session.past.emplace();  // as the game keeps it, so that rewinds act
        session.recorder = record_to_file(recording.string());
        attach_layer(session, layer);
    }

    const HeadlessGuard guard;
    const ScratchFolder scratch{"session_layer"};
};

// The state kestrix-sim reaches playing the recording at `path`.
std::string state_replayed(const std::filesystem::path& path) {
    const KeyScriptFile file = read_key_script_file(path.string());
    EXPECT_TRUE(file.error.empty()) << file.error;
    GameState state;
    start_up(state);
    KeyScriptPlayer player(file.script.instructions);
    // One tracker serves the whole run, since it turns each sample into an update's input in
    // sequence; the player is asked by frame number, which update moves on.
    InputTracker tracker;
    while (state.frame_number < script_updates(file.script))
        update(state, tracker.next(player.sample(state.frame_number)));
    return state_block(state);
}

struct Pass {
    const char* keys;
    PauseControls pause;
    SessionControls session;
};

// Moves and fires, pauses, shows and hides the card, presses and holds
// rewind, asks to start again while the ship is there and the game runs.
std::vector<Pass> busy_passes() {
    std::vector<Pass> passes;
    for (int i = 0; i < 240; ++i) {
        Pass pass{i % 90 < 40 ? "DF" : (i % 90 < 70 ? "S" : ""), {}, {}};
        // Passes 50 to 59 are paused, so only 60 updates have been played when pass 70 begins.
        if (i == 50 || i == 60) pass.pause.toggle = true;
        // The press at 55 falls in the pause and leaves the card's state alone; the one at 100
        // shows the card and the one at 130 hides it.
        if (i == 55 || i == 100 || i == 130) pass.session.controls_card = true;
        if (i == 70) pass.session.rewind_presses = 2;
        if (i >= 80 && i < 90) pass.session.rewind_held = true;
        // Must have no effect, as the ship is still there and the game is not paused.
        if (i == 150) pass.session.restart = true;
        passes.push_back(pass);
    }
    return passes;
}

TEST_F(SessionLayerTest, TheLayerChangesNothingOfTheGameHintsOnOrOff) {
    std::vector<std::vector<std::string>> traces;
    // Both rounds get the same passes and differ only in the hints setting, so any difference
    // between the traces comes from the layer.
    for (const bool hints : {true, false}) {
        Settings settings;
        settings.hints.show = hints;
        SessionLayer layer = session_layer(settings, true, true);
        GameSession session;
        const std::filesystem::path recording = scratch.path / (hints ? "on.keys" : "off.keys");
        start(session, layer, recording);
        std::vector<std::string> trace;
        bool card_drawn = false;
        for (const Pass& pass : busy_passes()) {
            session_pass(session, layer, InputSample{held(pass.keys), start_screen}, pass.pause, {},
                         pass.session);
            const std::vector<std::string>& texts = headless::texts_drawn();
            card_drawn = card_drawn || std::find(texts.begin(), texts.end(), card_title) != texts.end();
            trace.push_back(state_block(session.state));
        }
        EXPECT_EQ(card_drawn, hints) << "hints " << hints;
        // The recording has to be ended before its file is read back. It must also have followed
        // the rewind, or the replay would end at another update than the session.
        session.recorder.finish();
        EXPECT_EQ(state_replayed(recording), trace.back()) << "its recording replays to the game's state";
        traces.push_back(std::move(trace));
    }
    EXPECT_EQ(traces[0].size(), 240u);
    // Of 240 passes, 10 are paused, 11 stand still (pass 70 and passes 80 to 89) and 60 updates
    // are taken back: 240 - 10 - 11 - 60 = 159.
    EXPECT_EQ(traces[0].back().substr(0, 10), "frame 159 ")
        << "paused ten passes, rewound the 60 updates played since, stood still eleven passes "
           "on the rewind key; no start again while playing";
    EXPECT_TRUE(traces[0] == traces[1]) << "the same game, pass for pass, with hints on and off";
}

TEST_F(SessionLayerTest, StartingAgainEndsTheRecordingAndPlaysTheLevelFromUpdateZeroRecordedAnew) {
    SessionLayer layer = session_layer(Settings{}, false, false);
    GameSession session;
    start(session, layer, scratch.path / "first.keys");
    // Called by the layer when the session starts again, to get the recorder for the new run.
    layer.next_recording = [&] { return record_to_file((scratch.path / "second.keys").string()); };
    const auto pass = [&](const char* keys, PauseControls pause = {}, SessionControls controls = {}) {
        session_pass(session, layer, InputSample{held(keys), start_screen}, pause, {}, controls);
    };
    for (int i = 0; i < 100; ++i) pass(i < 60 ? "DF" : "W");
    // While the ship is there, starting again is accepted only in a pause. This pass runs no
    // update, so the state taken next is still the one at the restart.
    pass("W", PauseControls{true, false});
    const std::string at_restart = state_block(session.state);
    pass("W", {}, SessionControls{false, true, 0, false});

    EXPECT_EQ(session.state.frame_number, 1u) << "the restart's pass runs the level's first update";
    EXPECT_FALSE(session.pause.paused);
    // The file can be read without a call to finish here, because the restart itself has ended the
    // first recording.
    EXPECT_EQ(state_replayed(scratch.path / "first.keys"), at_restart)
        << "the first recording ends where the restart came, and replays to it";
    for (int i = 0; i < 30; ++i) pass(i < 10 ? "" : "A");
    session.recorder.finish();
    // The second recording includes the restart's own pass, so it covers 1 + 30 = 31 updates.
    EXPECT_EQ(state_replayed(scratch.path / "second.keys"), state_block(session.state));
    EXPECT_EQ(session.recorder.path(), (scratch.path / "second.keys").string());
}

TEST_F(SessionLayerTest, OnceTheShipIsLostStartingAgainNeedsNoPause) {
    SessionLayer layer = session_layer(Settings{}, false, false);
    GameSession session;
    start(session, layer, scratch.path / "idle.keys");
    int restarts = 0;
    layer.next_recording = [&] {
        // Counts the call and hands back a recorder without a file, since only the number of
        // restarts matters here.
        ++restarts;
        return Recorder{};
    };
    while (session.state.frame_number < 1169) session_pass(session, layer, InputSample{}, {}, {}, {});
    EXPECT_FALSE(ship_present(session.state.world)) << "an idle ship is lost in update 1169";
    EXPECT_EQ(layer.lost_at, 1169u);
    session_pass(session, layer, InputSample{}, {}, {}, SessionControls{false, true, 0, false});
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(session.state.frame_number, 1u);
    EXPECT_TRUE(ship_present(session.state.world));
    // The loss time must go with the old run, or the notice would come up over the new one.
    EXPECT_FALSE(layer.lost_at);
}

TEST_F(SessionLayerTest, AReplayIsNeverStartedAgainNorShownTheCard) {
    SessionLayer layer = session_layer(Settings{}, false, true);
    GameSession session;
    start(session, layer, scratch.path / "unused.keys");
    session.recorder = Recorder{};
    session.replay = replay_of(read_key_script_text("0 D\n100 end\n"));
    for (int i = 0; i < 10; ++i) {
        session_pass(session, layer, InputSample{}, PauseControls{i == 5, false}, {},
                     SessionControls{true, true, 1, true});
        const std::vector<std::string>& texts = headless::texts_drawn();
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), card_title) == texts.end());
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), card_title_paused) == texts.end());
    }
    // Passes 0 to 4 each run one update and pass 5 pauses for the rest. A restart or rewind that
    // acted on any pass would leave another number.
    EXPECT_EQ(session.state.frame_number, 5u);
}

}  // namespace
