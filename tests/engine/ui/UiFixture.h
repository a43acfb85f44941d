#pragma once
// A fixture world with a 1280 x 720 screen and helpers to build small UIs.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Device::SetScreenSize(1280, 720);
        engine::Input::Reset();
        engine::EventSystem::Get().Reset();
    }
    ~UiFixture() override {
        engine::EventSystem::Get().Reset();
        engine::Input::Reset();
        engine::Device::SetScreenSize(1280, 720);
    }

    engine::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        engine::GameObject* g = h.Create(name);
        g->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return g;
    }
    // A box with an image: anchored at the parent's bottom-left corner, pivot bottom-left.
    engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                engine::Vector2 size) {
        engine::GameObject* g = h.Create(name, parent);
        engine::RectTransform::Of(g)->Place({0.f, 0.f}, pos, size, {0.f, 0.f});
        g->AddComponent<engine::Image>();
        return g;
    }

    testing_support::SceneHarness h;
};

}  // namespace ui_test
