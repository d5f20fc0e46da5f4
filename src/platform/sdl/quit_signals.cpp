// SIGINT, SIGTERM and SIGHUP (the terminal closed, the user logged out):
// the frame loop sees the request at its next WindowShouldClose and the game
// ends normally, its recording and final state written. A load can keep the
// loop from getting there, so a timer started by the signal ends the process
// by that same signal if the frame loop is still running half a second
// later; once the loop has ended the timer is stopped. SDL's own handlers
// are turned off (SDL_HINT_NO_SIGNAL_HANDLERS): they only queue an event,
// which nobody reads while the game loads.

#include <sys/time.h>

#include <csignal>

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

volatile std::sig_atomic_t received = 0;

// How long the game may take to reach the end of its frame loop.
constexpr suseconds_t grace_microseconds = 500000;

void end_now(int) {
    const int signal_number = received;
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void on_quit_signal(int signal_number) {
    if (received != 0) return;
    received = signal_number;
    itimerval timer{};
    timer.it_value.tv_usec = grace_microseconds;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

void catch_quit_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = end_now;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    action.sa_handler = on_quit_signal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void stop_quit_timer() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
}

bool quit_signal_received() { return received != 0; }

}  // namespace sdl_backend
