#include "engine/ui/image.h"

#include "engine/core/registry.h"

namespace eng {

BUS_REGISTER_COMPONENT(Image, "Image") {
    r.Field("picture", &Image::picture);
    r.Field("color", &Image::color);
    r.Field("fillAmount", &Image::fillAmount);
    r.Method("SetFillAmount", &Image::SetFillAmount);
    r.Method("SetOpacity", &Image::SetOpacity);
}

}  // namespace eng
