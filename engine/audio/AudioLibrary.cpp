/*
 * Turns clip names into rendered clips and keeps each result in a map, so a later request for the
 * same name gets the stored pointer back. Load checks the name, reads its JSON recipe and hands
 * the text to Synth. One mutex guards the map in both Load and Clear.
 */
#include "engine/audio/AudioLibrary.h"

#include <map>
#include <mutex>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

std::mutex gMutex;
std::map<std::string, AudioClipPtr>& Cache() {
    static std::map<std::string, AudioClipPtr> cache;
    return cache;
}

// Names are folder/name paths of letters, digits, '_' and '-': nothing can reach out of audio/.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/')
        return false;
    char prev = '/';
    // prev holds the last character so that an empty folder part is caught: "music//hub" fails,
    // "music/hub" passes.
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '/';
        if (!ok || (c == '/' && prev == '/')) return false;
        prev = c;
    }
    return true;
}

}  // namespace

AudioClipPtr AudioLibrary::Load(const std::string& name) {
    // Held through the file read and the render, so two threads asking for one name cannot both
    // make the clip.
    std::lock_guard<std::mutex> lock(gMutex);
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AudioClipPtr clip;
    if (!SafeName(name)) {
        Log::Error("Audio: '" + name + "' is not a clip name");
    } else {
        std::string path = Files::StreamingAssetsPath() + "/audio/" + name + ".json";
        auto text = Files::ReadFile(path);
        if (!text)
            Log::Error("Audio: no recipe for clip '" + name + "' at " + path);
        else
            clip = Synth::FromJson(*text, name);
    }
    // A failure is remembered too, so a missing clip is reported once.
    cache[name] = clip;
    return clip;
}

void AudioLibrary::Clear() {
    std::lock_guard<std::mutex> lock(gMutex);
    Cache().clear();
}

}  // namespace engine
