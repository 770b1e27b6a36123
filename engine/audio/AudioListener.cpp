/*
 * Forwards the static volume and pause calls to the AudioSystem of the current runtime, which
 * holds both values, so they belong to that runtime and not to a component.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

float AudioListener::volume() {
    return Runtime::Current().Service<AudioSystem>().listenerVolume();
}
void AudioListener::SetVolume(float volume) {
    Runtime::Current().Service<AudioSystem>().SetListenerVolume(volume);
}
bool AudioListener::pause() {
    return Runtime::Current().Service<AudioSystem>().listenerPaused();
}
void AudioListener::SetPause(bool paused) {
    Runtime::Current().Service<AudioSystem>().SetListenerPaused(paused);
}

}  // namespace engine
