// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/ui/register_types.h"
#include <algorithm>
#include <cmath>
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/reflect/registry.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_relay.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/visibility.h"

namespace eng {

namespace {

// The Describe overloads differ only in their builder type, so overload resolution picks the one
// for a given component.
void Describe([[maybe_unused]] TypeBuilder<Button>& r) {
    BUS_FIELD(r, interactable);
    BUS_FIELD(r, onClick);
    BUS_METHOD(r, Click);
    BUS_METHOD(r, SetInteractable);
}

// BackAction exposes no fields or operations, yet it has an overload like the others because it is
// registered below in the same way.
void Describe([[maybe_unused]] TypeBuilder<BackAction>&) {}

void Describe([[maybe_unused]] TypeBuilder<Canvas>& r) {
    BUS_FIELD(r, sortOrder);
}

void Describe([[maybe_unused]] TypeBuilder<Image>& r) {
    BUS_FIELD(r, picture);
    BUS_FIELD(r, color);
    BUS_FIELD(r, fillAmount);
    BUS_FIELD(r, raycastTarget);
    BUS_METHOD(r, SetFillAmount);
    BUS_METHOD(r, SetOpacity);
}

void Describe([[maybe_unused]] TypeBuilder<LayoutRect>& r) {
    BUS_FIELD(r, anchorMin);
    BUS_FIELD(r, anchorMax);
    BUS_FIELD(r, offsetMin);
    BUS_FIELD(r, offsetMax);
    BUS_FIELD(r, pivot);
    BUS_FIELD(r, safeArea);
    // Width and height are worked out from GetRect() on each read instead of being stored, so they
    // are given a getter and no way to write them here.
    r.Property("width", FieldKind::Float, [](const LayoutRect& l) { return l.GetRect().width; });
    r.Property("height", FieldKind::Float, [](const LayoutRect& l) { return l.GetRect().height; });
    BUS_METHOD(r, SetSizeWithCurrentAnchors);
}

void Describe([[maybe_unused]] TypeBuilder<PointerRelay>& r) {
    BUS_FIELD(r, onClick);
}

void Describe([[maybe_unused]] TypeBuilder<Slider>& r) {
    // A plain write to value skips the clamp and the event, so a binding that should notify
    // listeners goes through SetValue.
    BUS_FIELD(r, value);
    BUS_FIELD(r, minValue);
    BUS_FIELD(r, maxValue);
    BUS_FIELD(r, onValueChanged);
    BUS_METHOD(r, SetValue);
}

void Describe([[maybe_unused]] TypeBuilder<TextInput>& r) {
    BUS_FIELD(r, text);
    BUS_FIELD(r, characterLimit);
    BUS_FIELD(r, onEndEdit);
    // The bound operation is the one that fires onEndEdit; SetTextWithoutNotify is not offered to
    // bindings here.
    BUS_METHOD(r, SetText);
}

void Describe([[maybe_unused]] TypeBuilder<TextLabel>& r) {
    BUS_FIELD(r, text);
    BUS_FIELD(r, color);
    BUS_FIELD(r, fontSize);
    BUS_FIELD(r, minFontSize);
    BUS_FIELD(r, wordWrap);
    BUS_FIELD(r, overflow);
    BUS_METHOD(r, SetText);
    BUS_METHOD(r, SetOpacity);
    // Computed on each read from the text, font size and wrap width: two lines at size 14 give 2 ×
    // 14 × 1.2 = 33.6.
    r.Property("preferredHeight", FieldKind::Float,
               [](const TextLabel& t) { return t.PreferredHeight(); });
}

void Describe([[maybe_unused]] TypeBuilder<Visibility>& r) {
    BUS_METHOD(r, SetVisible);
}

}  // namespace

// Each type listed here has its Describe overload above; a new component needs an entry in both
// places.
void RegisterUiTypes(Registry& registry) {
    BUS_TYPE(registry, BackAction);
    BUS_TYPE(registry, Button);
    BUS_TYPE(registry, Canvas);
    BUS_TYPE(registry, Image);
    BUS_TYPE(registry, LayoutRect);
    BUS_TYPE(registry, PointerRelay);
    BUS_TYPE(registry, Slider);
    BUS_TYPE(registry, TextInput);
    BUS_TYPE(registry, TextLabel);
    BUS_TYPE(registry, Visibility);
}

}  // namespace eng
