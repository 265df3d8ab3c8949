/*
 * JSON descriptions are turned into templates, and the clones made from them are checked for their
 * parts, settings and references. A test writes its files into folder T of a temporary text root,
 * registers them through Prefabs, requests the template through Assets, runs one frame to finish
 * the load, and then instantiates it. The fixture puts the text roots back afterwards and resets
 * the registered templates and component names, which are shared by the whole process. Faulty
 * descriptions must be refused at registration, with the faulty place in the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Backend/FrameLoop.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Scene/Prefabs.h"
#include "Scene/SceneFile.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Gui/Layout.h"
#include "SceneComponents/UiSceneComponents.h"

namespace platform {
namespace {

class PrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        // The process id keeps test processes that run at the same time from writing into each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("dravolt_prefabs_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "T");
        // Taken before the temporary root is added, so that TearDown can restore exactly the
        // earlier list.
        roots = TextResources::Roots();
        TextResources::AddRoot(folder.string());
        // Descriptions name components by text, so the UI types must be registered before a
        // description using them is read.
        ui::RegisterUiSceneComponents();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Templates::Reset();
        SceneComponents::Reset();
        TextResources::ClearRoots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) TextResources::AddRoot(*it);
        // Deleted last, when the list of roots no longer names the folder.
        std::filesystem::remove_all(folder);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next call reads it. An existing file of that name is replaced.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / "T" / (name + ".json")) << text; }

    std::filesystem::path folder;
    std::vector<std::string> roots;
};

TEST_F(PrefabsTest, ATemplateFileBuildsEveryCloneWithItsPartsAndSettings) {
    // The index is a plain list of names, each standing for a description file in the same folder.
    Write("Index", R"(["Panel"])");
    Write("Panel", R"({ "Name": "Panel",
      "Components": [ { "Type": "RectTransform", "SizeDelta": [600, 400] },
                      { "Type": "Image", "Sprite": "Panel_Paper", "ImageType": "Sliced", "Color": "#FF000080" },
                      { "Type": "VerticalLayoutGroup", "Spacing": 12, "ChildAlignment": "MiddleCenter" } ],
      "Children": [ { "Name": "Title", "Components": [ { "Type": "Text", "Text": "Hello", "FontSize": 72, "Bold": true } ] },
                    { "Name": "Hidden", "Active": false } ] })");
    // Registers what the index lists and returns those names; here "Panel" is read from T/Panel.
    EXPECT_EQ(Prefabs::RegisterIndex("T"), std::vector<std::string>{"Panel"});
    auto load = Assets::LoadAssetsAsync<GameObject>({"Panel"});
    // The request finishes during a frame, so one has to run before the result is read.
    FrameLoop::RunFrame(1.0 / 60);
    ASSERT_TRUE(load->IsDone());
    // Result() holds the loaded template; the checks below look at a clone of it.
    GameObjectPtr clone = Instantiate(*load->Result().at(0));
    auto* image = clone->GetComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->spriteName(), "Panel_Paper");
    EXPECT_EQ(image->type(), ui::ImageType::Sliced);
    // The last two digits of "#FF000080" are the alpha: hex 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(image->color().a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(ui::RectTransform::Of(*clone)->sizeDelta(), glm::vec2(600, 400));
    EXPECT_NE(clone->GetComponent<ui::VerticalLayoutGroup>(), nullptr);
    Transform* title = clone->transform().Find("Title");
    // Stops the test here, as the next lines go through this pointer.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<ui::Text>()->text(), "Hello");
    EXPECT_FLOAT_EQ(title->gameObject().GetComponent<ui::Text>()->fontSize(), 72.0f);
    // Finding a child by path also reaches inactive ones, so "Active": false shows in the flag and
    // not as a missing child.
    Transform* hidden = clone->transform().Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
}

// Controls name their parts by child path; every clone takes its own children.
TEST_F(PrefabsTest, ControlsFindTheirPartsByChildPathInEveryClone) {
    Write("List", R"({ "Name": "List",
      "Components": [ { "Type": "RectTransform", "SizeDelta": [400, 600] },
                      { "Type": "ScrollRect", "Content": "Viewport/Content", "Viewport": "Viewport", "Horizontal": false,
                        "MovementType": "Clamped", "DecelerationRate": 0.2 } ],
      "Children": [ { "Name": "Viewport", "Components": [ { "Type": "RectTransform", "Stretch": true }, "RectMask2D" ],
                      "Children": [ { "Name": "Content", "Components": [ { "Type": "RectTransform", "SizeDelta": [400, 1200] } ] } ] },
                    { "Name": "Volume", "Components": [ { "Type": "RectTransform", "SizeDelta": [300, 40] },
                        { "Type": "Slider", "Fill": "Fill", "Handle": "Handle", "MaxValue": 10, "Value": 4 } ],
                      "Children": [ { "Name": "Fill", "Components": [ { "Type": "RectTransform", "Stretch": true } ] },
                                    { "Name": "Handle", "Components": [ { "Type": "RectTransform", "SizeDelta": [40, 40] } ] } ] },
                    { "Name": "Sound", "Components": [ { "Type": "RectTransform" }, { "Type": "Toggle", "Graphic": "Check", "IsOn": false } ],
                      "Children": [ { "Name": "Check", "Components": [ "Image" ] } ] } ] })");
    // Registers a single template under a name with its path given, without an index file.
    Prefabs::Register("List", "T/List");
    auto load = Assets::LoadAssetsAsync<GameObject>({"List"});
    FrameLoop::RunFrame(1.0 / 60);
    ASSERT_TRUE(load->IsDone());
    // A second clone shows that references are resolved anew for each: parts that still belonged
    // to the template or to the first clone would differ from this clone's own children.
    for (int i = 0; i < 2; ++i) {
        GameObjectPtr clone = Instantiate(*load->Result().at(0));
        auto* scroll = clone->GetComponent<ui::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        // The path "Viewport/Content" starts at the object carrying the ScrollRect, so the same
        // path from the clone's root must give the same part.
        EXPECT_EQ(scroll->content(), ui::RectTransform::Of(*clone->transform().Find("Viewport/Content")));
        EXPECT_EQ(scroll->viewport(), ui::RectTransform::Of(*clone->transform().Find("Viewport")));
        EXPECT_FALSE(scroll->horizontal);
        EXPECT_EQ(scroll->movementType, ui::ScrollRect::MovementType::Clamped);
        EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.2f);
        auto* slider = clone->transform().Find("Volume")->gameObject().GetComponent<ui::Slider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->value(), 4.0f);
        // The fill shows the value through its right anchor: value 4 with a maximum of 10 gives
        // 0.4.
        EXPECT_FLOAT_EQ(ui::RectTransform::Of(*clone->transform().Find("Volume/Fill"))->anchorMax().x, 0.4f);
        auto* toggle = clone->transform().Find("Sound")->gameObject().GetComponent<ui::Toggle>();
        ASSERT_NE(toggle, nullptr);
        EXPECT_FALSE(toggle->isOn());
        // "Check" names a child object, while the toggle holds the Image found on it.
        EXPECT_EQ(toggle->graphic(), clone->transform().Find("Sound/Check")->gameObject().GetComponent<ui::Image>());
        // A toggle that is off disables its graphic component; the child object is not what is
        // checked here.
        EXPECT_FALSE(toggle->graphic()->enabled());
    }
}

TEST_F(PrefabsTest, BadDescriptionsAreRefusedWithThePlaceNamed) {
    // The second text is a piece the error message must contain: the file's path, then the way to
    // the faulty member, with list positions counted from 0. "Components[1].Content" is thus a
    // member of the second component.
    struct Row {
        const char* text;
        const char* where;
    } rows[] = {
        {R"({ "Name": "X", "Components": [ { "Type": "Image", "Colour": "#FFFFFF" } ] })", "T/Bad.Components[0].Colour: unknown member"},
        {R"({ "Name": "X", "Components": [ { "Type": "Image", "Color": "red" } ] })", "T/Bad.Components[0].Color: expected a colour"},
        {R"({ "Name": "X", "Children": [ { "Name": "Y", "Components": [ "NoSuchThing" ] } ] })",
         "T/Bad.Children[0].Components[0]: unknown component 'NoSuchThing'"},
        {R"({ "Name": "X", "Components": [ { "Type": "Text", "Alignment": "Middle" } ] })", "T/Bad.Components[0].Alignment: unknown value"},
        {R"([1, 2])", "T/Bad: expected an object"},
        {R"({ "Name": "X", "Components": [ "RectTransform", { "Type": "ScrollRect", "Content": "Viewport/Content" } ],
              "Children": [ { "Name": "Viewport" } ] })",
         "T/Bad.Components[1].Content: no child 'Viewport/Content'"},
        {R"({ "Name": "X", "Components": [ { "Type": "ScrollRect", "Viewport": "V" } ] })", "T/Bad.Components[0].Content: expected"},
        {R"({ "Name": "X", "Components": [ { "Type": "Toggle", "Graphic": "Check" } ], "Children": [ { "Name": "Check" } ] })",
         "T/Bad.Components[0].Graphic: 'Check' has no graphic"},
    };
    for (const auto& row : rows) {
        // Every row overwrites the same file and uses the same name, so a row must leave nothing
        // behind for the next one.
        Write("Bad", row.text);
        try {
            Prefabs::Register("Bad", "T/Bad");
            // Reached when the description was accepted. It marks the test as failed and lets the
            // remaining rows run.
            ADD_FAILURE() << row.text;
        } catch (const FormatException& e) {
            // Looks for the place anywhere in the message, so wording around it may change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(row.where), std::string::npos) << e.what();
        }
        // A refused description must not leave a half-built template under its name.
        EXPECT_FALSE(Templates::IsRegistered("Bad"));
    }
    // No such file was written, and that is reported as a different exception from a file with bad
    // content.
    EXPECT_THROW(Prefabs::Register("Missing", "T/Missing"), IOException);
}

} // namespace
} // namespace platform
