#pragma once
// The collision layers and what lives on them. Layers 17 and 19 carry the friends' powers and
// their shots: every kill by them counts as a kill with friends' powers.
namespace velkor::layers {

inline constexpr int kGround = 8;
inline constexpr int kHero = 9;
inline constexpr int kGroundEnemies = 10;  // runner, jumper, shooter
inline constexpr int kLowRunner = 11;
inline constexpr int kFlyers = 12;
inline constexpr int kBouncy = 14;
inline constexpr int kWires = 15;
// The hero's own laser floppies: not 17 or 19, whose kills count as the friends' powers.
inline constexpr int kHeroShots = 16;
inline constexpr int kFriendsPower = 17;
inline constexpr int kKillBoxes = 18;  // stay deadly while enemies are frozen
inline constexpr int kFriendsShots = 19;
inline constexpr int kDashShield = 20;

}  // namespace velkor::layers
