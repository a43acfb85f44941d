/*
 * Gives the lifecycle and scene tests one list of strings in which the order of callbacks can be
 * compared. Each override appends its recorder's id and a short word, such as "a:create", so
 * several recorders interleave in true call order. The list lasts as long as the process, so tests
 * clear it before the part they check.
 */
#pragma once
// A component that writes every callback it receives to a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string id, bool ticks = false) : id_(std::move(id)), ticks_(ticks) {}
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnFirstActive() override { Note("first"); }
    // The three per-frame callbacks are logged only on request, so tests about other events are
    // not flooded.
    void OnPhysicsStep() override {
        if (ticks_) Note("step");
    }
    void OnFrame() override {
        if (ticks_) Note("frame");
    }
    void OnAfterFrame() override {
        if (ticks_) Note("after");
    }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnAppPause(bool p) override { Note(p ? "pause" : "resume"); }

private:
    void Note(const char* what) { Journal().push_back(id_ + ":" + what); }
    std::string id_;
    bool ticks_;
};

}  // namespace testing_support
