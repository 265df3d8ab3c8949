/*
 * Shows an averaged frame rate in a corner of the screen. Show finds or creates one counter object
 * that survives scene loads, and SetMode shows or hides its canvas. Update counts frames and
 * unscaled time, and rewrites the label once per sample period.
 */
#include "Console/FpsCounter.h"

#include <cmath>
#include <string>

#include "App/Time.h"
#include "Display/Screen.h"
#include "Scene/Layers.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"

namespace platform::console {

namespace {
GameObjectRef& Kept() {
    static GameObjectRef kept;
    return kept;
}
} // namespace

FpsCounter* FpsCounter::Current() {
    auto object = Kept().lock();
    // The reference can still lock after the object was destroyed, so both cases count as no
    // counter, and Show then builds a new one.
    if (!object || object->IsDestroyed()) return nullptr;
    return object->GetComponent<FpsCounter>();
}

FpsCounter* FpsCounter::Show(bool enable) {
    FpsCounter* counter = Current();
    if (!counter) {
        auto object = GameObject::Create(ObjectName);
        GameObject::DontDestroyOnLoad(object.get());
        counter = object->AddComponent<FpsCounter>();
        Kept() = object->Ref();
    }
    // SetMode uses the canvas, so Awake must have run by this point.
    counter->SetMode(enable ? Mode::Normal : Mode::Off);
    return counter;
}

void FpsCounter::Awake() {
    auto canvas = GameObject::Create("FpsCanvas", &gameObject().transform());
    canvas->SetLayer(Layers::UI);
    canvas->AddComponent<ui::RectTransform>();
    auto* c = canvas->AddComponent<ui::Canvas>();
    // One above ConsoleOverlay::SortingOrder, so the counter is drawn over an open console.
    c->SetSortingOrder(30001);
    c->SetScaleFactor(std::max(0.1f, static_cast<float>(Screen::height()) / 1920.0f));
    _canvas = canvas.get();

    // A dark pill with white figures, clear of the notch side of the header.
    auto pill = GameObject::Create("Pill", &canvas->transform());
    pill->SetLayer(Layers::UI);
    auto* rect = pill->AddComponent<ui::RectTransform>();
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({1.0f, 1.0f});
    rect->SetSizeDelta({220.0f, 64.0f});
    // Anchor and pivot are both the top right corner, so negative offsets move the pill inwards.
    rect->SetAnchoredPosition({-24.0f, -24.0f});
    auto* background = pill->AddComponent<ui::Image>();
    background->SetSpriteName("PanelInset");
    background->SetType(ui::ImageType::Sliced);
    background->SetColor(glm::vec4(0x2B / 255.0f, 0x2F / 255.0f, 0x3A / 255.0f, 0.85f));

    auto label = GameObject::Create("Label", &pill->transform());
    label->SetLayer(Layers::UI);
    label->AddComponent<ui::RectTransform>()->StretchToParent();
    _label = label->AddComponent<ui::Text>();
    _label->SetFontSize(30.0f);
    _label->SetFontStyle(ui::FontStyles::Bold);
    _label->SetAlignment(ui::TextAlignment::Center);
    _label->SetColor(glm::vec4(1.0f));
    _label->SetText("-- FPS");
    _canvas->SetActive(false);
}

void FpsCounter::SetMode(Mode mode) {
    _mode = mode;
    _canvas->SetActive(mode != Mode::Off);
    // A new sample starts here, so time and frames from before the switch don't enter the next
    // figure.
    _elapsed = 0.0;
    _frames = 0;
}

void FpsCounter::Update() {
    if (_mode == Mode::Off) return;
    // Unscaled time keeps the figure independent of the game's time scale.
    _elapsed += Time::unscaledDeltaTime();
    ++_frames;
    if (_elapsed < SamplePeriod) return;
    // 30 frames in 0.5 seconds give 60; dividing by the real elapsed time accounts for overshoot
    // past the period.
    _fps = static_cast<double>(_frames) / _elapsed;
    _elapsed = 0.0;
    _frames = 0;
    _label->SetText(std::to_string(static_cast<int>(std::lround(_fps))) + " FPS");
}

} // namespace platform::console
