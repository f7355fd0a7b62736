#pragma once
// PrefDeleat: start-up clean-up. Deletes the store key named by the decimal text of the
// weather index ("0" … "5"); no progress key has such a name.
#include "engine/core/objects/component.h"

namespace game {

class PrefDeleat : public eng::Component {
  public:
    void OnFirstFrame() override;
};

}  // namespace game
