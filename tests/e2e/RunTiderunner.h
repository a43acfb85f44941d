#pragma once
// Runs the built tiderunner executable as a person would from a shell and
// collects what it printed and how it ended.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace e2e {

struct RunResult {
    int code;
    std::string out;  // stdout and stderr together
};

// `args` follow the executable on the command line; code is -1 when the run
// did not end by exiting.
inline RunResult Tiderunner(const std::string& args) {
    const std::string cmd = std::string(TR_BIN_DIR) + "/tiderunner " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    RunResult r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace e2e
