/*
 * Checks UiManager's size and density helpers, the canvas scaler, recursive material changes and
 * the unlocking of UI tags. The expected values follow from screen sizes and densities set through
 * platform::Screen. Screen and frame loop are process-wide state, so the fixture resets both after
 * a test and the next one does not inherit its settings.
 */
#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "AppSystems/Ui/UiManager.h"
#include "Display/Screen.h"
#include "Render/World/Material.h"

namespace AppSystems {
namespace {

using Definitions::Enums::LockedUiTags;

class UiManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Screen::Reset();
        platform::FrameLoop::Reset();
    }
};

TEST_F(UiManagerTest, ScaleIsCanvasUnitsPerPixelOfThePortraitReference) {
    struct Row {
        int width, height;
        float scale;
    } rows[] = {{1080, 1920, 1.5f}, {1536, 2048, 1.40625f}, {540, 960, 3.0f}};
    // Height times scale is 2880 in these rows: 1920 by 1.5, 2048 by 1.40625 and 960 by 3.
    for (const auto& r : rows) {
        platform::Screen::SetSize(r.width, r.height);
        EXPECT_FLOAT_EQ(UiManager::Scale(), r.scale) << r.width << "x" << r.height;
    }
}

TEST_F(UiManagerTest, PixelSizesRoundHalvesToEven) {
    // Halves go to the even neighbour in either direction: 3 / 2 = 1.5 becomes 2, 5 / 2 = 2.5 also
    // becomes 2, and 7 / 2 = 3.5 becomes 4.
    EXPECT_EQ(UiManager::GetPixelSize({3.0f, 5.0f}, 2.0f), glm::ivec2(2, 2));
    EXPECT_EQ(UiManager::GetPixelSize({7.0f, 2.2f}, 2.0f), glm::ivec2(4, 1));
}

TEST_F(UiManagerTest, PinchMultiplierByDensity) {
    struct Row {
        float dpi, multiplier;
    } rows[] = {{150.0f, 2.0f}, {600.0f, 0.5f}, {0.0f, 1.0f}};
    // The non-zero rows follow 300 / dpi. A density of 0 yields the neutral 1 instead of a
    // division by zero.
    for (const auto& r : rows) {
        platform::Screen::SetDpi(r.dpi);
        EXPECT_FLOAT_EQ(UiManager::MultitouchMultiplier(), r.multiplier) << r.dpi;
    }
}

TEST_F(UiManagerTest, RootCanvasScalesToTheSmallerRatio) {
    platform::Screen::SetSize(2400, 1080);
    auto go = platform::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<platform::ui::Canvas>();
    auto* scaler = go->AddComponent<GameCanvasScaler>();
    scaler->Handle();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    scaler->SetReferenceResolution(1080.0f, 1920.0f);
    platform::Screen::SetSize(540, 960);
    scaler->Handle();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // A fresh UiManager finds the scaler although nobody handed it over.
    EXPECT_EQ(UiManager().Scaler(), scaler);
}

TEST_F(UiManagerTest, GreyingSkipsInactivePartsAndRestoringClearsAllButTextSubMeshes) {
    auto root = platform::GameObject::Create("Button");
    auto* face = root->AddComponent<platform::ui::Image>();
    auto label = platform::GameObject::Create("Label", &root->transform());
    auto* text = label->AddComponent<platform::ui::Text>();
    auto sub = platform::GameObject::Create("SubMesh", &root->transform());
    auto* subMesh = sub->AddComponent<platform::ui::TextSubMesh>();
    label->SetActive(false);
    auto grey = std::make_shared<platform::Material>("SaturatedGray");
    auto own = std::make_shared<platform::Material>("Own");
    text->SetMaterial(own);

    UiMaterialManager::SetMaterialRecursively(root->transform(), grey);
    EXPECT_EQ(face->material(), grey);
    EXPECT_EQ(text->material(), own);
    EXPECT_EQ(subMesh->material(), grey);

    // The label is still inactive here. Clearing reaches it all the same, so its own material is
    // dropped too and not put back.
    UiMaterialManager::UnsetMaterialRecursively(root->transform());
    EXPECT_EQ(face->material(), nullptr);
    EXPECT_EQ(text->material(), nullptr);
    EXPECT_EQ(subMesh->material(), grey);
}

TEST_F(UiManagerTest, TagsUnlockFromTheFinishedLinesAndEachStep) {
    UnlockUiManager unlock;
    unlock.InitManager();
    unlock.HandleTutorialInitialized({});
    EXPECT_FALSE(unlock.CheckIsUiUnlocked(LockedUiTags::ButtonLobbyCraft));
    std::vector<LockedUiTags> raised;
    // Subscribed after the initial load, so the list holds just what the step below raises.
    unlock.OnUIUnlocked.Subscribe([&](LockedUiTags t) { raised.push_back(t); });
    unlock.HandleUnlockUiTutorialStep(LockedUiTags::ButtonLobbyCraft);
    EXPECT_TRUE(unlock.CheckIsUiUnlocked(LockedUiTags::ButtonLobbyCraft));
    EXPECT_EQ(raised, std::vector<LockedUiTags>{LockedUiTags::ButtonLobbyCraft});
    unlock.UninitManager();
    EXPECT_FALSE(unlock.CheckIsUiUnlocked(LockedUiTags::ButtonLobbyCraft));
}

} // namespace
} // namespace AppSystems
