#include "engine/ui/image.h"

namespace eng {}  // namespace eng
