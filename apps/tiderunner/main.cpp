#include <string>
#include <vector>

#include "Game.h"
#include "engine/core/LeakCheck.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = tiderunner::RunGame(args);
    engine::CheckLeaksNow();
    return code;
}
