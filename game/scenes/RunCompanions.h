#pragma once
// The run scene's companions and powerups: the dog, the powerup pickups with their manager, bar
// and full-screen effect, and the misc generator with the dash pickups, foreground props, the
// last-run sign, the friends' cages, the three friends, their power effects, the wave and the
// shooter's lasers, and the three meet cards. FriendsTuning holds every value these leave to
// the scene, tuned together: the dog runs close behind the hero, a waiting friend stays in view
// behind the dog, the rolling friend clears the view ahead in about 1.5 s and the wave crosses
// the view in about a second.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/companions/DogController.h"
#include "game/companions/FriendController.h"
#include "game/scenes/RunBuild.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

struct FriendsTuning {
    DogControllerTuning dog{.distance = -1.4f, .height = 0, .heightDamping = 2, .rotationDamping = 3};
    // The view's left edge is about 5.8 units behind the hero: waiting friends stand inside it.
    FriendTuning shockwave{.distanceStore = -3.1f, .height = 0, .heightDampingStore = 2};
    FriendTuning shooter{.distanceStore = -3.1f,
                         .height = 0,
                         .heightDampingStore = 2,
                         .timesToShoot = 5,
                         .timeBetweenShots = 0.2f,
                         .laserSpeedSet = 20};
    // From its place to 20 units ahead (past the view's right edge) in about 1.5 s.
    FriendTuning rolling{
        .distanceStore = -3.1f, .height = 0, .heightDampingStore = 2, .rollingSpeed = 16};
    float flashInterval = 0.2f;          // the help sign's pulse
    float powerupVfxLength = 0.5f;       // the full-screen effect, game seconds
    float shockwaveSpeed = 28;           // from local x -13 to 15 in one second
    float friendPowerVfxLifetime = 2.17f;  // real seconds: as long as the power's name shows

    MiscGeneratorTuning misc{
        .usingForeground = true,
        // Tints of the power's back, middle and front layers by friend kind: the shockwave's
        // cyan, the shooter's magenta, the rolling friend's gold, each over mint and cream.
        .friendVfxColors = {engine::Color::FromHex(0x2de2e6), engine::Color::FromHex(0xe93d82),
                            engine::Color::FromHex(0xffd23f)},
        .friendMiddleVfxColors = {engine::Color::FromHex(0x5ef2c2),
                                  engine::Color::FromHex(0xff7eb6),
                                  engine::Color::FromHex(0xff9e3d)},
        .friendForegroundVfxColors = {engine::Color::FromHex(0xfff4d6),
                                      engine::Color::FromHex(0xfff4d6),
                                      engine::Color::FromHex(0xfff4d6)},
    };

    int powerupPoolSize = 2;
    int dashPoolSize = 3;
    int cagePoolSize = 1;   // per friend kind
    int friendPoolSize = 1;  // per friend kind
    int powerVfxPoolSize = 1;
    int foregroundPoolSize = 2;  // per prop
    int friendLaserPoolSize = 6;
};

// The pieces the tutorial scene builds its friend pages from. An adder, when set, puts the
// scene's own kind of the component on a new copy in place of the run's.
class FriendsCageController;
class MeetFriendController;
class Powerups;
class PowerupManager;
using CageAdder = std::function<FriendsCageController*(engine::GameObject&)>;
using PickupAdder = std::function<Powerups*(engine::GameObject&)>;
using MeetCardAdder = std::function<MeetFriendController*(engine::GameObject&)>;
struct FriendPowerVfxPools {
    ObjectPooler *back, *middle, *front;
};
// Following build.hero.
DogController* BuildCompanionDog(const RunBuild& build, const FriendsTuning& t);
engine::Prefab FriendCageTemplate(int kind, const FriendsTuning& t, const CageAdder& add);
engine::Prefab FriendFigureTemplate(int kind, const FriendsTuning& t);
engine::Prefab PowerupPickupTemplate(const PickupAdder& add);
// The length bar and the full-screen effect (record.thePowerupVFX) for `manager`.
void BuildPowerupBarAndScreen(RunBuild& build, const FriendsTuning& t, PowerupManager& manager);
// One card per friend kind on the canvas, into build.meetFriendCards.
void BuildFriendMeetCards(RunBuild& build, const MeetCardAdder& add);
ObjectPooler* MakeCompanionPool(engine::Transform* parent, const std::string& name,
                                engine::Prefab prefab, int amount);
FriendPowerVfxPools MakeFriendPowerVfxPools(engine::Transform* parent, const FriendsTuning& t);

// Builds them into the run scene being loaded; call after the world exists.
void BuildRunCompanions(RunBuild& build, const FriendsTuning& t = FriendsTuning{});

// What the parts built here rely on.
std::vector<std::string> CheckRunCompanions(const RunBuild& build);
// The values the parts would not end or move with.
std::vector<std::string> CheckFriendsTuning(const FriendsTuning& t);

}  // namespace velkor
