#pragma once
// Timed sequences as C++20 coroutines. A component method returning Routine
// can `co_await` one of:
//   Wait::Seconds(s)     scaled seconds (stand still while the time scale is 0);
//                        at least one frame, so Seconds(0) waits exactly one frame
//   Wait::RealSeconds(s) unscaled seconds
//   Wait::Frame()        the next frame
//   Wait::Until(pred)    the first frame in which pred() is true
//   another Routine      runs it to its end first
// Sequences advance once per frame, after the frame callbacks.
//
// Keep the captures of a Wait::Until condition trivially destructible (this,
// pointers, numbers): g++ 12 destroys temporaries of a co_await expression
// twice, so a captured shared_ptr or string would be released twice. Hold such
// values in a member or a named local and capture a pointer to it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

class Routine {
public:
    struct promise_type {
        enum class Kind { None, Frame, Seconds, RealSeconds, Until, Child } kind = Kind::None;
        double resumeAt = 0;
        long suspendFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a nested sequence.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() noexcept {}

    // Advances a sequence: resumes it (or its nested child) when its wait is
    // over. Returns true once it has finished.
    static bool Step(Handle h);
    // Runs a freshly created sequence up to its first wait.
    static bool Begin(Handle h);
    static void DestroyChain(Handle h);

private:
    void Destroy();
    Handle handle_;
};

namespace Wait {

struct Awaiter {
    Routine::promise_type::Kind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline Awaiter Seconds(float s) { return {Routine::promise_type::Kind::Seconds, s, {}}; }
inline Awaiter RealSeconds(float s) { return {Routine::promise_type::Kind::RealSeconds, s, {}}; }
inline Awaiter Frame() { return {Routine::promise_type::Kind::Frame, 0, {}}; }
inline Awaiter Until(std::function<bool()> pred) { return {Routine::promise_type::Kind::Until, 0, std::move(pred)}; }

}  // namespace Wait
}  // namespace engine
