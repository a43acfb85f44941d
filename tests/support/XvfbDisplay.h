#pragma once
// Makes sure a display is there for window tests: uses $DISPLAY when set,
// otherwise starts a private Xvfb (it picks a free display number itself
// through -displayfd) that lives until the test program ends.
#include <string>

namespace testing_support {

// False (with the reason) only when no display is set and Xvfb is not installed
// or does not start.
bool EnsureDisplay(std::string& why);

}  // namespace testing_support
