#include "engine/audio/sound_clip.h"

namespace eng {}  // namespace eng
