// Registration of the render components that are plain data.
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace eng {}  // namespace eng
