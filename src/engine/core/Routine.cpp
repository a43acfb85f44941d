/*
 * Suspends and resumes timed sequences. Awaiting something records the wait in the coroutine's
 * promise, and Step later tests that record and resumes the coroutine once it is met. A nested
 * routine hangs from its parent's promise, so stepping or destroying the outermost handle reaches
 * the whole chain.
 */
#include "engine/core/Routine.h"

#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The exception stops here, so a failed sequence counts as done and its parent carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("timed sequence failed: {}", e.what());
    } catch (...) {
        Log::Error("timed sequence failed with an unknown error");
    }
}

void Routine::Destroy() {
    if (handle_) DestroyChain(handle_);
    handle_ = {};
}

void Routine::DestroyChain(Handle h) {
    if (!h) return;
    // The child goes first because its handle lives in the parent's frame, which destroy() frees.
    if (h.promise().child) DestroyChain(h.promise().child);
    h.promise().child = {};
    h.destroy();
}

void Routine::await_suspend(Handle parent) {
    // Ownership passes to the parent's promise; otherwise the awaited Routine's destructor would
    // destroy the frame as well.
    Handle child = Release();
    auto& p = parent.promise();
    p.kind = promise_type::Kind::Child;
    p.child = child;
    p.suspendFrame = Time::frameCount();
    // The child runs at once up to its first wait, as a started sequence does.
    child.resume();
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.kind = kind;
    p.suspendFrame = Time::frameCount();
    if (kind == Routine::promise_type::Kind::Seconds)
        p.resumeAt = Time::timeExact() + amount;
    else if (kind == Routine::promise_type::Kind::RealSeconds)
        p.resumeAt = Time::unscaledTime() + amount;
    p.until = std::move(until);
}

bool Routine::Begin(Handle h) {
    h.resume();
    return h.done();
}

bool Routine::Step(Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    using K = promise_type::Kind;
    bool ready = false;
    switch (p.kind) {
        case K::None:
            ready = true;
            break;
        case K::Frame:
            ready = Time::frameCount() > p.suspendFrame;
            break;
        case K::Seconds:
            // The small tolerance keeps a rounding error in the summed time from costing an extra
            // frame.
            ready = Time::frameCount() > p.suspendFrame && Time::timeExact() >= p.resumeAt - 1e-9;
            break;
        case K::RealSeconds:
            ready = Time::frameCount() > p.suspendFrame && Time::unscaledTime() >= p.resumeAt - 1e-9;
            break;
        case K::Until:
            // An empty condition counts as met.
            ready = !p.until || p.until();
            break;
        case K::Child:
            if (p.child && !p.child.done()) {
                // The child already ran in the frame it was awaited, so it is not stepped again
                // until a later one. A child that has finished skips this test.
                if (Time::frameCount() <= p.suspendFrame) return false;
                if (!Step(p.child)) return false;
            }
            DestroyChain(p.child);
            p.child = {};
            ready = true;
            break;
    }
    if (!ready) return false;
    // Cleared before resuming, because the coroutine may reach its next co_await inside resume()
    // and fill these fields anew.
    p.kind = K::None;
    p.until = nullptr;
    h.resume();
    return h.done();
}

}  // namespace engine
