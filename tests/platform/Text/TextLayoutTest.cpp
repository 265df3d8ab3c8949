#include "Text/TextLayout.h"

#include <utility>

#include <gtest/gtest.h>

#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "App/FrameLoop.h"

namespace {

using namespace platform::text;

TextStyle Style(float size = 40.0f) {
    TextStyle s;
    s.fontSize = size;
    return s;
}

std::string Glyphs(const TextLayoutResult& r) {
    std::string out;
    for (const auto& g : r.glyphs) out += std::to_string(g.glyphIndex) + ",";
    return out;
}

TextStyle UpperStyle() {
    TextStyle s = Style();
    s.upperCase = true;
    return s;
}

// `text` laid out in upper case next to `capitals` laid out as written.
std::pair<TextLayoutResult, TextLayoutResult> UpperAndCapitals(const char* text, const char* capitals) {
    std::pair<TextLayoutResult, TextLayoutResult> out;
    TextLayout::Layout(text, UpperStyle(), {0, 0}, {1000, 100}, out.first);
    TextLayout::Layout(capitals, Style(), {0, 0}, {1000, 100}, out.second);
    return out;
}

// Both alphabets shape to real glyphs of the face; upper case covers both; the
// preferred width grows with the size and a wider text.
TEST(TextLayout, ShapesLatinAndCyrillicAndMeasures) {
    struct Case {
        const char* text;
        int characters;
    };
    const Case cases[] = {{"Stock", 5}, {"Склад", 5}, {"ёжик Ёлка", 9}, {"x2.5", 4}};
    for (const auto& c : cases) {
        TextLayoutResult r;
        TextLayout::Layout(c.text, Style(), {0, 0}, {1000, 100}, r);
        EXPECT_EQ(r.characterCount, c.characters) << c.text;
        for (const auto& g : r.glyphs) EXPECT_NE(g.glyphIndex, 0u) << c.text << " has a glyph the font lacks";
        glm::vec2 small = TextLayout::PreferredSize(c.text, Style(20));
        glm::vec2 big = TextLayout::PreferredSize(c.text, Style(40));
        EXPECT_NEAR(big.x, 2 * small.x, 0.01f) << c.text << ": width scales with the size";
        EXPECT_NEAR(big.y, 40 * 1.2f, 0.01f) << c.text;
    }
    EXPECT_EQ(TextLayout::ToUpper("Склад ёж stock é"), "СКЛАД ЁЖ STOCK É");
    const auto [upper, capitals] = UpperAndCapitals("склад", "СКЛАД");
    EXPECT_EQ(Glyphs(upper), Glyphs(capitals));
    TextStyle bold = Style();
    bold.weight = FontWeight::Bold;
    EXPECT_GT(TextLayout::PreferredSize("Upgrade", bold).x, TextLayout::PreferredSize("Upgrade", Style()).x);
}

// Upper case maps letter for letter across English and Russian (and the neighbours the font
// covers); what has no single capital, digits, signs and the tags of rich text stay as written.
TEST(TextLayout, UpperCaseOfEnglishAndRussianLabels) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"Buy now", "BUY NOW"},
        {"x2.5 level 10!", "X2.5 LEVEL 10!"},
        {"ALREADY UP", "ALREADY UP"},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"Склад", "СКЛАД"},
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"Подъём щётки: 100 ₽", "ПОДЪЁМ ЩЁТКИ: 100 ₽"},
        {"Купить Soft", "КУПИТЬ SOFT"},
        {"ї є ґ ў ђ", "Ї Є Ґ Ў Ђ"},          // Ukrainian, Belarusian, Serbian letters
        {"ӂ ӏ ә ԯ", "Ӂ Ӏ Ә Ԯ"},              // the supplement's pairs run both ways
        {"éàçñøþ ÿ", "ÉÀÇÑØÞ Ÿ"},
        {"straße ŉ", "STRAßE ŉ"},            // no single capital
        {"ĳ ł ő ž ı", "Ĳ Ł Ő Ž I"},
        {"σοφός", "ΣΟΦΌΣ"},
        {"÷ × ¿", "÷ × ¿"},
        {"\xD0", "\xEF\xBF\xBD"},           // a cut sequence becomes the replacement mark
    };
    for (const auto& c : cases) EXPECT_EQ(TextLayout::ToUpper(c.text), c.upper) << c.text;
    // The layout's upper case draws exactly the capitals, and leaves the tags working.
    const auto [a, b] = UpperAndCapitals("<color=#ff0000>ёлка</color> <sprite name=Star> tree",
                                         "<color=#ff0000>ЁЛКА</color> <sprite name=Star> TREE");
    EXPECT_EQ(Glyphs(a), Glyphs(b));
    ASSERT_EQ(a.sprites.size(), 1u);
    EXPECT_EQ(a.sprites[0].name, "Star");
    EXPECT_EQ(a.glyphs.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(TextLayout::PlainText("<b>ёж</b> go", UpperStyle()), "ЁЖ GO");
}

// Lines break at spaces when wrapping; a word longer than the line breaks inside;
// alignment places lines in the rectangle.
TEST(TextLayout, WrapsAndAligns) {
    TextStyle s = Style(40);
    float word = TextLayout::PreferredSize("Mine", s).x;
    TextLayoutResult r;
    TextLayout::Layout("Mine Mine Mine", s, {0, 0}, {word * 2.5f, 500}, r);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].characterCount, 10) << "two words and the space after them";
    EXPECT_NEAR(r.lines[1].width, word, 0.01f);
    EXPECT_NEAR(r.lines[0].baseline - r.lines[1].baseline, 48, 0.01f);
    EXPECT_NEAR(r.preferredHeight, 96, 0.01f);

    TextLayout::Layout("Mine\nMine", s, {0, 0}, {1000, 500}, r);
    EXPECT_EQ(r.lines.size(), 2u) << "explicit break";
    s.wordWrap = false;
    TextLayout::Layout("Mine Mine Mine", s, {0, 0}, {word, 500}, r);
    EXPECT_EQ(r.lines.size(), 1u) << "no wrapping";
    s.wordWrap = true;
    TextLayout::Layout("Mississippi", s, {0, 0}, {word, 500}, r);
    EXPECT_GT(r.lines.size(), 1u) << "a long word breaks inside";

    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float x;         // first glyph's pen x
        float baselineTop; // distance of the baseline below the top
    };
    TextStyle one = Style(40);
    float top = 40 * 1.2f * Fonts::Get(FontWeight::Regular).ascender() /
                (Fonts::Get(FontWeight::Regular).ascender() - Fonts::Get(FontWeight::Regular).descender());
    const Case cases[] = {{HorizontalAlignment::Left, VerticalAlignment::Top, 10, top},
                          {HorizontalAlignment::Right, VerticalAlignment::Bottom, 10 + 500 - word, 200 - 48 + top},
                          {HorizontalAlignment::Center, VerticalAlignment::Middle, 10 + (500 - word) / 2, 100 - 24 + top}};
    for (const auto& c : cases) {
        one.horizontal = c.h;
        one.vertical = c.v;
        TextLayout::Layout("Mine", one, {10, 20}, {500, 200}, r);
        ASSERT_FALSE(r.glyphs.empty());
        EXPECT_NEAR(r.glyphs[0].position.x, c.x, 0.5f) << static_cast<int>(c.h);
        EXPECT_NEAR(220 - r.lines[0].baseline, c.baselineTop, 0.01f) << static_cast<int>(c.v);
    }
}

// Rich text: colour, size and voffset apply until closed; sprites become quads that
// count as characters; unknown tags stay; the visible limit drops later characters
// without moving the rest.
TEST(TextLayout, RichTextSpritesAndVisibleLimit) {
    TextStyle s = Style(40);
    s.color = {0, 0, 0, 0.5f};
    TextLayoutResult r;
    TextLayout::Layout("a<color=#FF0000FF>b</color> <size=150%><sprite name=IconSoft><size=100%> <voffset=0.5em>c</voffset><x>",
                       s, {0, 0}, {2000, 200}, r);
    ASSERT_EQ(r.sprites.size(), 1u);
    EXPECT_EQ(r.sprites[0].name, "IconSoft");
    EXPECT_NEAR(r.sprites[0].max.x - r.sprites[0].min.x, 60, 0.01f) << "sized by the size tag";
    EXPECT_FLOAT_EQ(r.sprites[0].color.a, 0.5f);
    EXPECT_EQ(r.characterCount, 9) << "a b space sprite space c < x >";
    ASSERT_GE(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[0].color, s.color);
    EXPECT_NEAR(r.glyphs[2].position.y - r.glyphs[0].position.y, 20, 0.01f) << "raised by half an em";
    EXPECT_EQ(r.glyphs.size(), 6u) << "the unknown tag <x> stays as text";
    EXPECT_EQ(TextLayout::PlainText("a<color=red>b</color><sprite name=\"X\">", s), "ab");

    TextLayoutResult limited;
    s.maxVisibleCharacters = 3;
    TextLayout::Layout("a<color=#FF0000FF>b</color> <size=150%><sprite name=IconSoft><size=100%> <voffset=0.5em>c</voffset><x>",
                       s, {0, 0}, {2000, 200}, limited);
    EXPECT_EQ(limited.glyphs.size(), 2u);
    EXPECT_TRUE(limited.sprites.empty());
    EXPECT_EQ(limited.glyphs[1].position, r.glyphs[1].position);
}

// The text component lays out once and again only when the text, style or rectangle changes.
TEST(TextLayout, TextComponentCachesItsLayout) {
    platform::FrameLoop::Reset();
    auto go = platform::GameObject::Create("Label");
    auto* text = go->AddComponent<platform::ui::Text>();
    text->SetText("Склад");
    const auto* first = &text->layout();
    auto glyph = text->layout().glyphs.at(0);
    EXPECT_EQ(&text->layout(), first);
    EXPECT_EQ(text->layout().glyphs.at(0).position, glyph.position);
    platform::ui::RectTransform::Of(*go)->SetSizeDelta({400, 100});
    EXPECT_NE(text->layout().glyphs.at(0).position, glyph.position) << "rectangle changed";
    text->SetFontStyle(platform::ui::FontStyles::UpperCase);
    EXPECT_EQ(text->characterCount(), 5);
    text->SetMaxVisibleCharacters(2);
    EXPECT_EQ(text->layout().glyphs.size(), 2u);
    text->SetColor({0, 1, 0, 1});
    EXPECT_EQ(text->layout().glyphs[0].color, glm::vec4(0, 1, 0, 1));
    platform::FrameLoop::Reset();
}

} // namespace
