/*
 * Builds small canvas trees and checks the draw lists made from them. Objects are set up first,
 * then CanvasSystem::Update, called directly or through a frame step, turns the hierarchy into
 * draw items that carry order, colour, clip and raycast flags. The tests read these lists from the
 * canvas afterwards, so a change to the scene needs another update before it can be checked.
 * Positions are expected in screen pixels on a 1080x1920 screen, with the canvas centre at (540,
 * 960).
 */
#include "Gui/Canvas.h"

#include "App/HeadlessBackend.h"
#include "UiScene.h"

namespace uitest {
namespace {

using CanvasTest = UiScene;

// Gives one object name per draw item, in list order, so a single comparison checks the order, the
// nesting and what was left out.
std::vector<std::string> NamesOf(std::span<const DrawItem> items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.graphic->gameObject().name());
    return out;
}

// The root canvas covers the screen at its scale; graphics draw parent first, then
// children in sibling order; inactive objects and disabled graphics are left out.
TEST_F(CanvasTest, RootCoversScreenAndGraphicsDrawInHierarchyOrder) {
    // The canvas size is the screen divided by the scale: 1080 / 0.5 = 2160 and 1920 / 0.5 = 3840.
    Canvas* canvas = MakeCanvas("Canvas", 0.5f);
    EXPECT_EQ(canvas->rectTransform().rect().size(), glm::vec2(2160, 3840));
    auto& root = canvas->transform();
    Image* back = MakeImage("Back", root, {100, 100});
    MakeImage("BackChild", back->transform(), {10, 10});
    Image* front = MakeImage("Front", root, {100, 100});
    Image* hidden = MakeImage("Hidden", root, {100, 100});
    hidden->gameObject().SetActive(false);
    Image* off = MakeImage("Off", root, {100, 100});
    off->SetEnabled(false);
    // Front was created after Back; as first sibling it must now draw before Back and Back's
    // child, so creation order alone does not decide.
    front->transform().SetSiblingIndex(0);
    CanvasSystem::Update();
    EXPECT_EQ(NamesOf(canvas->drawItems()), (std::vector<std::string>{"Front", "Back", "BackChild"}));
    // Item 1 is Back: Front holds place 0, and the depth counts along the list.
    const DrawItem& item = canvas->drawItems()[1];
    EXPECT_EQ(item.depth, 1);
    glm::vec4 centre = item.localToWorld * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(centre.x, 540, 1e-3f) << "canvas units scale to screen pixels about the screen centre";
    // The rect's max corner is (50, 50) from the centre pivot, and 50 units at scale 0.5 are 25
    // pixels.
    glm::vec4 corner = item.localToWorld * glm::vec4(item.rect.max(), 0, 1);
    EXPECT_NEAR(corner.x - centre.x, 25, 1e-3f) << "100 units at scale 0.5";

    // The scale stays 0.5 while the screen halves, so the canvas becomes 540 / 0.5 = 1080 wide.
    Screen::SetSize(540, 960);
    CanvasSystem::Update();
    EXPECT_EQ(canvas->rectTransform().rect().size(), glm::vec2(1080, 1920)) << "follows the screen";
}

// Canvases draw by sorting layer, then order; a nested canvas draws inline unless it
// overrides sorting, and then its graphics leave the parent's list.
TEST_F(CanvasTest, DrawOrderBySortingLayerOrderAndOverride) {
    SortingLayers::Define({"Screen", "Dialog", "Error"});
    // Dialog is second in the list and has value 2, so a defined layer does not share the 0 that
    // an unknown name gets.
    EXPECT_EQ(SortingLayers::ValueOf("Dialog"), 2);
    EXPECT_EQ(SortingLayers::ValueOf("Nope"), 0);
    Canvas* a = MakeCanvas("A");
    a->SetSortingLayerName("Error");
    Canvas* b = MakeCanvas("B");
    b->SetSortingLayerName("Screen");
    b->SetSortingOrder(5);
    Canvas* c = MakeCanvas("C");
    c->SetSortingLayerName("Screen");
    c->SetSortingOrder(1);
    MakeImage("InB", b->transform(), {10, 10});
    // This canvas does not override sorting, so its image goes into B's list and it has no entry
    // of its own in the draw order.
    auto inlineGo = GameObject::Create("Inline", &b->transform());
    inlineGo->AddComponent<Canvas>();
    MakeImage("InInline", inlineGo->transform(), {10, 10});
    auto ownGo = GameObject::Create("Own", &b->transform());
    Canvas* own = ownGo->AddComponent<Canvas>();
    // With the override the nested canvas sorts by its own layer, yet B stays its root canvas.
    own->SetOverrideSorting(true);
    own->SetSortingLayerName("Dialog");
    MakeImage("InOwn", ownGo->transform(), {10, 10});
    CanvasSystem::Update();

    std::vector<std::string> order;
    for (Canvas* x : CanvasSystem::DrawOrder()) order.push_back(x->gameObject().name());
    // C and B share the layer Screen, where order 1 comes before 5. Own follows on Dialog and A on
    // Error, though A was created first.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "Own", "A"}));
    EXPECT_EQ(NamesOf(b->drawItems()), (std::vector<std::string>{"InB", "InInline"}));
    EXPECT_EQ(NamesOf(own->drawItems()), (std::vector<std::string>{"InOwn"}));
    EXPECT_FALSE(inlineGo->GetComponent<Canvas>()->drawsOnItsOwn());
    EXPECT_EQ(inlineGo->GetComponent<Canvas>()->sortingCanvas(), b);
    EXPECT_FALSE(own->isRootCanvas());
    EXPECT_EQ(own->rootCanvas(), b);

    // Layers defined after the canvases named them still sort them.
    SortingLayers::Define({"Error", "Dialog", "Screen"});
    // Error is now the first layer, so A moves from last to first without its layer name being set
    // again.
    CanvasSystem::Update();
    EXPECT_EQ(CanvasSystem::DrawOrder().front()->gameObject().name(), "A");
}

// Groups multiply alpha and can make a subtree click-through or not interactable;
// a rect mask clips what lies below it.
TEST_F(CanvasTest, CanvasGroupsAndRectMasks) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* outer = MakeRect("Outer", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
    auto* g1 = outer->gameObject().AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    outer->gameObject().AddComponent<RectMask2D>();
    auto* inner = MakeRect("Inner", outer->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0});
    auto* g2 = inner->gameObject().AddComponent<CanvasGroup>();
    g2->SetAlpha(0.5f);
    // These two switches sit on the inner group alone; they reach Faded below it but not Free,
    // which hangs under the outer object.
    g2->SetBlocksRaycasts(false);
    g2->SetInteractable(false);
    Image* faded = MakeImage("Faded", inner->transform(), {10, 10});
    faded->SetColor({1, 0, 0, 0.8f});
    Image* free = MakeImage("Free", outer->transform(), {10, 10});
    free->gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    free->gameObject().AddComponent<UiEffect>()->SetEffectFactor(0.25f);
    CanvasSystem::Update();

    auto items = canvas->drawItems();
    ASSERT_EQ(items.size(), 2u);
    // Both groups apply to the image's own alpha: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.8f * 0.25f);
    EXPECT_FALSE(items[0].raycastable);
    EXPECT_TRUE(items[0].clipped);
    // The clip rect is in screen pixels: the 200x200 mask about (540, 960) starts at 540 - 100 =
    // 440 and 960 - 100 = 860.
    EXPECT_EQ(items[0].clipRect, (Rect{440, 860, 200, 200}));
    EXPECT_FLOAT_EQ(items[1].color.a, 1.0f) << "ignores the parent group";
    EXPECT_TRUE(items[1].raycastable);
    EXPECT_FLOAT_EQ(items[1].grey, 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(faded->gameObject()));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(free->gameObject()));
    free->gameObject().GetComponent<UiEffect>()->SetEnabled(false);
    CanvasSystem::Update();
    EXPECT_FLOAT_EQ(canvas->drawItems()[1].grey, 0.0f) << "a switched-off effect draws nothing";
}

// Images keep their settings for the renderer; the fill amount stays in 0..1.
TEST_F(CanvasTest, ImageFillAndSpriteSettings) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Bar", canvas->transform(), {100, 10});
    image->SetSpriteName("ButtonGreen");
    image->SetType(ImageType::Filled);
    // NaN needs its own case: it compares false with both bounds, so a plain clamp to 0..1 would
    // let it through.
    const std::pair<float, float> fills[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}};
    for (auto [in, want] : fills) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), want) << in;
    }
    image->SetSprite(std::make_shared<Sprite>("Atlas[Coin]"));
    EXPECT_EQ(image->spriteName(), "Atlas[Coin]");
    // The test asks for a higher count and not for a step of one, so a setter may count more than
    // once.
    auto before = image->version();
    image->SetColor({0, 0, 0, 1});
    EXPECT_GT(image->version(), before) << "visual changes are counted for the renderer";
}

// The frame loop runs the canvas update after the components' Update.
TEST_F(CanvasTest, FrameLoopUpdatesCanvases) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Late", canvas->transform(), {10, 10});
    // Creating an image does not fill the list; the item appears after the step, which shows that
    // the frame loop ran the canvas update.
    EXPECT_EQ(canvas->drawItems().size(), 0u);
    HeadlessBackend().Step(0.016);
    EXPECT_EQ(canvas->drawItems().size(), 1u);
}

} // namespace
} // namespace uitest
