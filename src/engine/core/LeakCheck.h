#pragma once

// In builds with the leak checker, runs its check at the point of the call
// instead of at process exit. By exit, the libraries' exit handlers are
// shutting their worker threads down (the software rasteriser keeps one per
// core), and the checker, which stops every thread to read its stack, now and
// then trips over one that is just ending and fails the run with no leak
// found. Called as main returns, every such thread is still parked. A leak
// found here ends the process with the checker's exit code, as at exit.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TR_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TR_LEAK_CHECKER 1
#endif
#endif

namespace engine {

inline void CheckLeaksNow() {
#ifdef TR_LEAK_CHECKER
    __lsan_do_leak_check();
#endif
}

}  // namespace engine
