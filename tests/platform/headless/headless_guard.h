#pragma once
// Puts the headless back end's process-wide settings back as a run starts
// when a test leaves its scope, so that a failed assertion, which ends the
// test early, cannot leave them changed for the tests after it.

#include "common/window_size.h"
#include "platform/headless.h"

struct HeadlessGuard {
    HeadlessGuard() = default;
    HeadlessGuard(const HeadlessGuard&) = delete;
    HeadlessGuard& operator=(const HeadlessGuard&) = delete;
    ~HeadlessGuard() {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::request_close(false);
        headless::set_replay_controls({});
        headless::set_draw_recording(true);
    }
};
