#include "BotPlan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiPointer.h"

namespace tiderunner {

using namespace engine;

namespace {
const char* const kNewBoatNoticeClose = "Canvas/NewBoatUnlockMSG/Box/CrossButton";
}

void BotPlan::Then(std::string what, Action action, int patience) {
    steps_.push_back({std::move(what), std::move(action), patience});
}

void BotPlan::Click(const std::string& path, int patience) {
    Then(
        "click " + path,
        [this, path] {
            // The new-boat notice may open over the menu at any time: closed as a player would.
            if (GameObject* cross = GameObject::Find(kNewBoatNoticeClose)) {
                UiPointer::ClickObject(cross);
                return Step::Wait;
            }
            GameObject* g = GameObject::Find(path);
            if (!g) {
                if (stepFrames_ < 60) return Step::Wait;  // a panel may take a frame to open
                Fail("no active " + path);
                return Step::Wait;
            }
            const ClickResult r = UiPointer::ClickObject(g);
            if (!r) Fail("cannot click " + path + ": " + r.reason);
            return Step::Done;
        },
        patience);
}

bool BotPlan::Fail(const std::string& why) {
    if (!over_) {
        error_ = why;
        over_ = true;
        Log::Error("autoplay: {}", why);
    }
    return false;
}

void BotPlan::Succeed(std::string line) {
    result_ = std::move(line);
    succeeded_ = true;
    over_ = true;
}

bool BotPlan::Update() {
    if (over_ || next_ >= steps_.size()) return false;
    if (++stepFrames_ > steps_[next_].patience) return Fail("gave up waiting to " + steps_[next_].what);
    // One click a frame: the game gets a frame to react before the next one.
    const Step s = steps_[next_].action();
    if (over_) return false;
    if (s == Step::Done) {
        ++next_;
        stepFrames_ = 0;
    }
    return !over_;
}

}  // namespace tiderunner
