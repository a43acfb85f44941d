#include <gtest/gtest.h>

#include "engine/core/LeakCheck.h"

// Every test program's entry: the tests, then the leak check while the
// libraries' worker threads are still parked (see LeakCheck.h).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    engine::CheckLeaksNow();
    return code;
}
