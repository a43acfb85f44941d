/*
 * Passes the arguments, without the program name, to RunGame.
 */
#include <string>
#include <vector>

#include "Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tiderunner::RunGame(args);
}
