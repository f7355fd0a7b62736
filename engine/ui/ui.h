#pragma once
// The UI module: widgets, layout and pointer input of a headless engine.
//
//   Button        click with listeners and scene bindings; inert when not interactable/active
//   TextLabel     text, colour, wrap/overflow flags, preferred height from a fixed font metric
//   TextInput     typed text with a character limit and an end-of-edit event
//   Image, Slider picture with fill amount; value in a range
//   LayoutRect    anchors/offsets/pivot inside the parent's rectangle (the Screen at the root)
//   Canvas        UI layer with a sort order (top-most layer takes pointer hits first)
//   Screen        engine.Get<Screen>(): pixel size, safe area, sleep time-out
//   PointerInput  engine.Get<PointerInput>(): click, drag and tap gestures, per-frame axes
//   PointerHandler / PointerRelay   receive pointer events on an object
//   BackAction    marks a panel's way back; PressBack is the device's back button
//   Visibility    a binding's way to show or hide its object
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/pointer_relay.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/visibility.h"
