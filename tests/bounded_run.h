#pragma once
// Runs a piece of work in a child process with a time limit, and reports
// what it returned, whether it ended in time and how much memory it took:
// a guard for work that could hang (an open waiting on a named pipe) or
// grow without end (a read of /dev/zero), which would otherwise take the
// whole test run down with it. The limit is generous: a guard against
// hanging, not a measure of speed.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

struct BoundedRun {
    bool ended = false;            ///< the work returned within the time limit
    std::string result;            ///< what it returned
    long grown_kib = 0;            ///< its peak resident memory less the parent's at the start
    std::string message() const {  ///< for a failed expectation
        return (ended ? "ended" : "did not end in time") + std::string(", grew by ") +
               std::to_string(grown_kib) + " KiB, returned '" + result + "'";
    }
};

namespace bounded_run_detail {

inline long resident_kib() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace bounded_run_detail

/// Runs `work` in a child process that is killed after `seconds`.
inline BoundedRun run_bounded(const std::function<std::string()>& work, unsigned seconds = 20) {
    BoundedRun run;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return run;
    std::fflush(nullptr);
    const long parent_kib = bounded_run_detail::resident_kib();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        ::alarm(seconds);
        const std::string result = work();
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(pipe_ends[1], result.data() + done, result.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0) run.result.append(chunk, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    ::close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.grown_kib = usage.ru_maxrss - parent_kib;
    }
    return run;
}
