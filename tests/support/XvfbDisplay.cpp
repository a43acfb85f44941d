/*
 * Gives window tests an X display, reusing the one DISPLAY names when it is reachable and
 * otherwise forking a private Xvfb. The server reports the number it picked through a pipe, and
 * that number goes into DISPLAY for the window code that follows. The process id in g_xvfb makes
 * later calls return at once and lets the exit handler stop the server.
 */
#include "support/XvfbDisplay.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace testing_support {

namespace {
pid_t g_xvfb = 0;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        // Waiting reaps the child, so no zombie is left behind.
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        const std::string p = dir + "/Xvfb";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}
}  // namespace

// A local display ":N" whose server socket is there (other forms are trusted).
bool Reachable(const std::string& display) {
    if (display.empty() || display[0] != ':') return !display.empty();
    // ":1.0" gives "1". Without a dot the length is huge and substr takes the rest, so ":12" gives
    // "12".
    const std::string number = display.substr(1, display.find('.') - 1);
    return access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) == 0;
}

bool EnsureDisplay(std::string& why) {
    if (g_xvfb > 0) return true;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        if (Reachable(d)) return true;
        unsetenv("DISPLAY");  // a stale display: start our own
    }
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        why = "Xvfb is not installed and no DISPLAY is set";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb";
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with the test program, even when that one crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the exit handlers inherited from the test
        // program.
        _exit(127);
    }
    // The parent must drop its write end, or the read loop below would never see end of file if
    // the child dies without reporting.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return false;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        why = "Xvfb did not report a display";
        return false;
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace testing_support
