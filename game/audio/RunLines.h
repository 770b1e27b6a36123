#pragma once
// The run's voice lines: each clip with the words its babble speaks, in the order the sound
// controller plays them. The subtitles show these words by the same index, so a family's texts
// and its clips never differ in number or order. (The recipes are written by
// assets/audio/tools/make_recipes.py from the same texts.)

#include <string>
#include <string_view>

namespace velkor::lines {

struct Line {
    const char* clip;
    const char* text;
};

// The language files' key of what a clip shows: its name after the folder, with a prefix.
inline std::string ClipKey(const char* prefix, std::string_view clip) {
    const size_t slash = clip.rfind('/');
    return std::string(prefix) +
           std::string(slash == std::string_view::npos ? clip : clip.substr(slash + 1));
}
// A line's subtitle ("sub_kill_0" for "voices/kill_0").
inline std::string KeyOf(const Line& line) {
    return ClipKey("sub_", line.clip);
}

inline constexpr Line kKillEnemy[] = {
    {"voices/kill_0", "Byte the dust!"},
    {"voices/kill_1", "Deleted!"},
    {"voices/kill_2", "Game over, pal."},
    {"voices/kill_3", "Back to the bin!"},
};
inline constexpr Line kSpotShooter[] = {
    {"voices/spot_shooter_0", "Incoming fire!"},
    {"voices/spot_shooter_1", "He's got a blaster."},
    {"voices/spot_shooter_2", "Watch his aim."},
};
inline constexpr Line kSpotEnemy[] = {
    {"voices/spot_enemy_0", "Here they come!"},
    {"voices/spot_enemy_1", "Bring it on!"},
    {"voices/spot_enemy_2", "Another bug?"},
    {"voices/spot_enemy_3", "Stay sharp."},
};
inline constexpr Line kMeetFriend[] = {
    {"voices/meet_friend_0", "Welcome aboard!"},
    {"voices/meet_friend_1", "Glad you're here."},
    {"voices/meet_friend_2", "Let's ride together."},
};
inline constexpr Line kPowerupStart[] = {
    {"voices/powerup_0", "Power up!"},
    {"voices/powerup_1", "Oh yeah!"},
    {"voices/powerup_2", "Now we're talking."},
};
inline constexpr Line kJoySave[] = {
    {"voices/joy_save_0", "Thank you!"},
    {"voices/joy_save_1", "Free at last!"},
};
inline constexpr Line kDarrylSave[] = {
    {"voices/darryl_save_0", "Owe you one."},
    {"voices/darryl_save_1", "About time."},
};
inline constexpr Line kBenSave[] = {
    {"voices/ben_save_0", "Rad, thanks!"},
    {"voices/ben_save_1", "Let's roll out!"},
};
inline constexpr Line kStartGameNormal = {"voices/start_normal", "Let's roll!"};
inline constexpr Line kStartGameHardcore = {"voices/start_hardcore", "No mercy today."};
inline constexpr Line kShakeYourPhone = {"voices/shake_phone", "Shake it!"};
inline constexpr Line kViruvTime = {"voices/viruv_time", "Viruv time!"};
inline constexpr Line kLavaFloor = {"voices/lava_floor", "The floor is lava!"};
inline constexpr Line kShieldStart = {"voices/shield_start", "Good boy, cover me!"};
inline constexpr Line kShieldEnd = {"voices/shield_end", "Shield's down."};
inline constexpr Line kEvilZudiz = {"voices/evil_zudiz", "My evil twin?!"};
inline constexpr Line kJoyPower = {"voices/joy_power", "Shockwave!"};
inline constexpr Line kDarrylPower = {"voices/darryl_power", "Lock and load!"};
inline constexpr Line kBenPower = {"voices/ben_power", "Roll with it!"};
inline constexpr Line kJoyBye = {"voices/joy_bye", "See ya!"};
inline constexpr Line kDarrylBye = {"voices/darryl_bye", "Later."};
inline constexpr Line kBenBye = {"voices/ben_bye", "Gotta roll!"};

// The running tracks and the titles the now-playing label shows, by track index.
struct Track {
    const char* clip;
    const char* title;
};
// A title's key ("song_run_1" for "music/run_1").
inline std::string KeyOf(const Track& track) {
    return ClipKey("song_", track.clip);
}
inline constexpr Track kRunningTracks[] = {
    {"music/run_1", "Neon Causeway"},
    {"music/run_2", "Midnight Overdrive"},
    {"music/run_3", "Grid Runner"},
};

}  // namespace velkor::lines
