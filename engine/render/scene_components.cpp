// Registration of the render components that are plain data.
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace eng {

BUS_REGISTER_COMPONENT(Light, "Light") {
    r.Field("intensity", &Light::intensity);
    r.Field("color", &Light::color);
    r.Field("directional", &Light::directional);
}

BUS_REGISTER_COMPONENT(Camera, "Camera") {
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("nearClip", &Camera::nearClip);
    r.Field("farClip", &Camera::farClip);
    r.Field("depth", &Camera::depth);
}

}  // namespace eng
