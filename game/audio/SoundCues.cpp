/*
 * Looks up a cue name in a constant table whose rows hold a member pointer into either the sound
 * service or the scene's controller, and calls it if that object exists. The friend's thanks need
 * a kind, which the table's pointers without arguments cannot carry, so that name is handled
 * before the table is searched.
 */
#include "game/audio/SoundCues.h"

#include <string>

#include "engine/core/Log.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"

namespace velkor {

namespace {

using G = GlobalSoundController;
using C = SoundController;

struct Cue {
    std::string_view name;
    void (G::*service)();  // one of the two is set
    void (C::*controller)();
};

// Each row fills exactly one pointer column; PlaySoundCue relies on this when it works out its
// result.
constexpr Cue kCues[] = {
    // The dead menu.
    {"CountScore", nullptr, &C::CountScore},
    {"StopCountScore", nullptr, &C::StopCountScore},
    {"CountObjectives", nullptr, &C::CountObjectives},
    {"StopCountObjectives", nullptr, &C::StopCountObjectives},
    {"CountXp", nullptr, &C::CountXp},
    {"StopCountXp", nullptr, &C::StopCountXp},
    {"CompletedObjMenu", nullptr, &C::CompletedObjMenu},
    {"LvlUpUnlock", nullptr, &C::LvlUpUnlock},
    {"Applause", nullptr, &C::Applause},
    // Pop-ups, boosts and restarts.
    {"MenuPopUp", &G::MenuPopUp, nullptr},
    {"UIErrorSound", nullptr, &C::UIErrorSound},
    {"StartGameCoin", &G::StartGameCoin, nullptr},
    // The HUD's meet cards and hints.
    {"EnemyIntroSound", nullptr, &C::EnemyIntroSound},
    {"FriendPolaroid", nullptr, &C::FriendPolaroid},
    {"MeetFriend", nullptr, &C::MeetFriend},
    {"ShakeYourPhone", nullptr, &C::ShakeYourPhone},
    {"TutorialFriendSavedVoice", nullptr, &C::TutorialFriendSavedVoice},
    // Listener volume.
    {"AudioFullVolume", &G::AudioFullVolume, nullptr},
    {"AudioThreeQuartersVolume", &G::AudioThreeQuartersVolume, nullptr},
    {"AudioHalfVolume", &G::AudioHalfVolume, nullptr},
    {"BonusLevelVolume", &G::BonusLevelVolume, nullptr},
};

constexpr std::string_view kFriendSaved = "FriendSavedVoice";

}  // namespace

bool PlaySoundCue(std::string_view name, int friendKind) {
    G* service = G::sound.get();
    C* controller = RunSounds();
    if (name == kFriendSaved) {
        // A missing controller gives false without a log entry, since the name itself is known.
        if (!controller) return false;
        controller->FriendSavedVoice(friendKind);
        return true;
    }
    for (const Cue& cue : kCues) {
        if (cue.name != name) continue;
        if (cue.service && service) (service->*cue.service)();
        if (cue.controller && controller) (controller->*cue.controller)();
        // True means that the target existed and was called, not that a sound was heard:
        // CountScore with an unassigned source still gives true.
        return cue.service ? service != nullptr : controller != nullptr;
    }
    engine::Log::Warning("Sound: no sound is named \"" + std::string(name) + "\"");
    return false;
}

std::vector<std::string_view> SoundCueNames() {
    std::vector<std::string_view> names;
    for (const Cue& cue : kCues) names.push_back(cue.name);
    // Added by hand and last, because it has no row in the table.
    names.push_back(kFriendSaved);
    return names;
}

}  // namespace velkor
