/*
 * Drives a seven-segment sign from a stored number. The first frame resolves the segments and
 * remembers their full colours; each late frame then reads the preference and repaints only when
 * the number has changed.
 */
#include "engine/render/route_sign.h"

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

int RouteSign::SegmentsOf(int digit) {
    static constexpr int kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                          0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    return digit >= 0 && digit <= 9 ? kSegments[digit] : 0;
}

void RouteSign::OnFirstFrame() {
    meshes_.clear();
    lit_.clear();
    for (const auto& s : segments) {
        MeshRenderer* m = s.Get() ? s.Get()->Get<MeshRenderer>() : nullptr;
        // Null is stored too, so that both lists keep the index of `segments`.
        meshes_.push_back(m);
        // Taken before any dimming; Show scales from this copy, so repaints do not darken the
        // colour further.
        lit_.push_back(m ? m->color : Color{});
    }
    // No valid number is -1, so the next late frame is sure to paint.
    shown_ = -1;
}

void RouteSign::OnLateFrame() {
    const Prefs* prefs = GetObject().GetEngine().Find<Prefs>();
    int number = (prefs ? prefs->GetInt(prefsKey, 0) : 0) + offset;
    // With an offset of 1, a stored 98 shows 99, but a stored 99 gives 100 and falls back to 1.
    if (number < 0 || number > 99) number = 1;
    if (number != shown_) Show(number);
}

void RouteSign::Show(int number) {
    shown_ = number;
    const int digits = static_cast<int>(meshes_.size()) / 7;
    for (int d = 0; d < digits; ++d) {
        // Right-aligned: the last digit is the units; leading zeros stay dark.
        int place = 1;
        for (int k = d + 1; k < digits; ++k) place *= 10;
        const int digit = (number / place) % 10;
        // For 7 on two digits, the tens place is 10 and 7 < 10, so it is blank. The units place is
        // exempt, so 0 still shows a digit.
        const bool blank = number < place && place > 1;
        const int bits = blank ? 0 : SegmentsOf(digit);
        for (int s = 0; s < 7; ++s) {
            MeshRenderer* m = meshes_[static_cast<std::size_t>(d * 7 + s)];
            if (!m) continue;
            const Color c = lit_[static_cast<std::size_t>(d * 7 + s)];
            const bool on = bits & (1 << s);
            const float k = on ? 1.f : 0.04f;
            m->color = {c.r * k, c.g * k, c.b * k, c.a};
            m->SetFloat("_EmissionIntensity", on ? 1.5f : 0.f);
        }
    }
}

}  // namespace eng
