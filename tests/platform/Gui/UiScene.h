#pragma once
// A clean platform with a 1080x1920 screen and helpers that build UI rectangles.
#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "Display/Screen.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"

namespace uitest {

using namespace platform;
using namespace platform::ui;

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Screen::SetSize(1080, 1920);
        Screen::SetDpi(300);
        SortingLayers::Define({});
    }
    void TearDown() override { FrameLoop::Reset(); }

    // A root canvas at scale `scale` (world units are screen pixels).
    Canvas* MakeCanvas(const char* name, float scale = 1.0f) {
        auto go = GameObject::Create(name);
        auto* c = go->AddComponent<Canvas>();
        c->SetScaleFactor(scale);
        CanvasSystem::Update();
        return c;
    }

    static RectTransform* MakeRect(const char* name, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 pivot, glm::vec2 sizeDelta, glm::vec2 position) {
        auto go = GameObject::Create(name, &parent);
        auto* rt = RectTransform::Require(*go);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // A centred image of `size` at `position` under `parent`.
    static Image* MakeImage(const char* name, Transform& parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        auto* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
        return rt->gameObject().AddComponent<Image>();
    }
};

inline void ExpectVec(glm::vec2 got, glm::vec2 want, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
}

} // namespace uitest
