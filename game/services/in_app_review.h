#pragma once
// InAppReview: holds the parts of a star-rating dialog and a small sound player for it, and
// keeps a single instance (a later copy destroys its object). Nothing opens the dialog or
// asks the store for a review.
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace eng {
class Button;
class SoundClip;
class SoundSource;
class TextLabel;
}  // namespace eng

namespace game {

class InAppReview : public eng::Component {
  public:
    // The dialog's parts, set in the scene.
    struct ReviewDialogUI {
        eng::Ref<eng::SceneObject> reviewDialog;
        eng::Ref<eng::Button> submitButton;
        eng::Ref<eng::Button> laterButton;
        eng::Ref<eng::TextLabel> Title;
        std::vector<eng::Ref<eng::SceneObject>> stars;

        int SelectedStars() const { return selectedStars_; }
        void SetSelectedStars(int count) { selectedStars_ = count; }

      private:
        int selectedStars_ = 0;
    };

    // The dialog's sounds, set in the scene.
    struct AudioManager {
        eng::Ref<eng::SoundSource> audioSource;
        eng::Ref<eng::SoundClip> sadClip;
        eng::Ref<eng::SoundClip> happyClip;
        eng::Ref<eng::SoundClip> clickClip;
        eng::Ref<eng::SoundClip> openDialogClip;

        // Plays the clip once on the source when both exist.
        void PlaySound(const eng::Ref<eng::SoundClip>& clip) const;
    };

    static eng::PerEngine<eng::Ref<InAppReview>> Instance;

    ReviewDialogUI ui;
    AudioManager audioManager;

    void OnCreated() override;
};

// InAppUpdate: kept for the scene; it has no behaviour.
class InAppUpdate : public eng::Component {};

}  // namespace game
