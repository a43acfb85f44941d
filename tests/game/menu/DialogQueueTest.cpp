// One dialog at a time: of the raised dialogs only the first in precedence is
// drawn and clickable; the others wait, still raised, and come up in turn.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/menu/DialogQueue.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;

class DialogQueueTest : public ::testing::Test {
protected:
    // Dialogs A (top), B and C, each a dimmed backdrop with a box; none raised.
    void SetUp() override {
        h.Build([this] {
            queue = h.Create("Queue")->AddComponent<game::DialogQueue>();
            for (const char* name : {"A", "B", "C"}) {
                GameObject* d = h.Create(name);
                d->AddComponent<engine::Image>();
                h.Create("Box", d);
                d->SetActive(false);
                queue->dialogs.emplace_back(d);
            }
        });
        h.Step();
    }
    GameObject* Dialog(int i) const { return queue->dialogs[static_cast<size_t>(i)].get(); }
    // Whether dialog i is on screen: raised, its backdrop drawn and its box active.
    bool OnScreen(int i) const {
        GameObject* d = Dialog(i);
        return d->activeSelf() && d->GetComponent<engine::Image>()->enabled() &&
               d->transform().Find("Box")->gameObject()->activeInHierarchy();
    }
    // Dialogs on screen, as a string of their names.
    std::string Shown() const {
        std::string s;
        for (int i = 0; i < 3; ++i)
            if (OnScreen(i)) s += Dialog(i)->name;
        return s;
    }
    void Raise(int i, bool on) {
        Dialog(i)->SetActive(on);
        h.Step();
    }
    testing_support::SceneHarness h;
    game::DialogQueue* queue = nullptr;
};

TEST_F(DialogQueueTest, RaisedTogetherTheyComeUpOneAtATimeInPrecedence) {
    Dialog(2)->SetActive(true);
    Dialog(1)->SetActive(true);
    Dialog(0)->SetActive(true);
    h.Step();
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(queue->Shown(), Dialog(0));
    // The waiting ones stay raised, with backdrop and box held back.
    EXPECT_TRUE(Dialog(1)->activeSelf());
    EXPECT_TRUE(queue->IsWaiting(Dialog(1)));
    EXPECT_FALSE(Dialog(1)->GetComponent<engine::Image>()->enabled());
    Raise(0, false);  // A answered
    EXPECT_EQ(Shown(), "B");
    Raise(1, false);
    EXPECT_EQ(Shown(), "C");
    Raise(2, false);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(queue->Shown(), nullptr);
}

TEST_F(DialogQueueTest, ALaterDialogOfHigherPrecedenceGoesInFrontAndTheOtherWaits) {
    Raise(2, true);
    EXPECT_EQ(Shown(), "C");
    Raise(0, true);
    EXPECT_EQ(Shown(), "A");
    EXPECT_TRUE(queue->IsWaiting(Dialog(2)));
    Raise(0, false);
    EXPECT_EQ(Shown(), "C");  // nothing lost: C is back with its box
    EXPECT_FALSE(queue->IsWaiting(Dialog(2)));
}

TEST_F(DialogQueueTest, ADialogClosedWhileWaitingComesBackWholeWhenRaisedAgain) {
    Dialog(0)->SetActive(true);
    Dialog(1)->SetActive(true);
    h.Step();
    GameObject* boxB = Dialog(1)->transform().Find("Box")->gameObject();
    EXPECT_FALSE(boxB->activeSelf());
    Raise(1, false);  // its own handler hides B while it waits
    EXPECT_TRUE(boxB->activeSelf());
    EXPECT_EQ(Shown(), "A");
    Raise(0, false);
    Raise(1, true);
    EXPECT_EQ(Shown(), "B");
}

TEST_F(DialogQueueTest, WhatAWaitingDialogSwitchesOnWaitsWithIt) {
    Dialog(0)->SetActive(true);
    Dialog(1)->SetActive(true);
    h.Step();
    // B's handler switches on a part of B (a message) while B waits.
    GameObject* extra = nullptr;
    h.Build([&] { extra = h.Create("Extra", Dialog(1)); });
    h.Step();
    EXPECT_FALSE(extra->activeSelf());
    Raise(0, false);
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_EQ(Shown(), "B");
}

}  // namespace
