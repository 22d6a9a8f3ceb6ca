#include "screens/ScreenAudio.h"

#include "shell/AudioManager.h"

namespace orbavel::screens {

namespace {
// Starts after the AudioManager on the same object (creation order), so its track wins.
class InGameMusic : public Component {
public:
    void start() override { getComponent<AudioManager>()->playSoundBackgroundInGame(); }
};
}  // namespace

void addScreenAudio(GameObject& host, ScreenMusic music) {
    host.addComponent<AudioManager>();
    if (music == ScreenMusic::InGame) host.addComponent<InGameMusic>();
}

}  // namespace orbavel::screens
