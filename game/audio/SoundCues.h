#pragma once
// The sounds the screens ask for by name ("CountScore", "MenuPopUp", "AudioHalfVolume", ...): one
// table from each name to its operation on the sound service or the scene's sound controller, so
// a screen needs no sound types of its own.
#include <string_view>
#include <vector>

namespace velkor {

// Plays what `name` stands for; `friendKind` is the current friend, for "FriendSavedVoice". An
// unknown name is logged and does nothing. False when nothing was called.
bool PlaySoundCue(std::string_view name, int friendKind = -1);
// Every name the table knows, in table order.
std::vector<std::string_view> SoundCueNames();

}  // namespace velkor
