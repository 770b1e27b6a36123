/*
 * Adds the tutorial's companions to a course that already has its hero, GUI and manager.
 * BuildTutorialFriends makes the dog, then three helpers build the friend sequence with its pools,
 * the powerup page, and the cage with the meet cards. Templates come from the run's builders, with
 * callbacks that attach tutorial components, and places come from the page start positions.
 * CheckTutorialFriends tests the tuning and, when given the sequence, its pools and colours.
 */
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundController.h"
#include "game/companions/DogController.h"
#include "game/companions/FriendController.h"
#include "game/enemies/EnemyCues.h"
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunCompanions.h"
#include "game/scenes/RunEnemies.h"
#include "game/scenes/SceneValidator.h"
#include "game/scenes/ScreenLook.h"
#include "game/scenes/TutorialParts.h"
#include "game/scenes/TutorialScene.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialFriendsCageController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialLowrunController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMiscController.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "game/tutorial/TutorialPowerups.h"

namespace velkor {

namespace {

using engine::GameObject;

// The clip's source gets a child object of its own, so one parent can hold several named sounds.
engine::AudioSource* Sound(GameObject* parent, const char* name, const char* clip) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    return s;
}

// One copy of a template, laid at `at` and enabled there (so it starts from its place).
GameObject* Lay(const engine::Prefab& tpl, engine::Vector3 at) {
    GameObject* g = tpl();
    // The copy is off while it moves, so that enabling it at the end happens at its final place
    // even if the template hands out active copies.
    g->SetActive(false);
    g->transform().SetPosition(at);
    g->SetActive(true);
    return g;
}

TutorialMiscController* BuildFriendSequence(RunBuild& build, TutorialBuild& tb,
                                            const TutorialTuning& t) {
    const TutorialFriendsTuning& f = t.friends;
    const std::vector<float>& x = t.manager.tutorialStepsStartXPos;
    GameObject* root = GameObject::Create("TutorialMiscController");
    auto* misc = root->AddComponent<TutorialMiscController>();
    // Stored in the record at once, so other code can reach the sequence through it.
    build.record->tutorialMiscController = misc;
    misc->friendVfxColors = f.companions.misc.friendVfxColors;
    misc->friendMiddleVfxColors = f.companions.misc.friendMiddleVfxColors;
    misc->friendForegroundVfxColors = f.companions.misc.friendForegroundVfxColors;

    // The tutorial's friend is always the rolling one; it follows the tutorial's hero and
    // hands its power's effects to this sequence.
    FriendTutorialHooks hooks;
    // The hooks outlive this function, so they hold references and test them at each call: without
    // a hero the first returns null, and without the sequence the second does nothing.
    engine::Ref<TutorialPlayerController> hero = tb.hero;
    engine::Ref<TutorialMiscController> self = misc;
    hooks.hero = [hero]() -> engine::Transform* { return hero ? &hero->transform() : nullptr; };
    hooks.powerVfx = [self] {
        if (self) self->SpawnFriendPowerVfx();
    };
    engine::Prefab figure = FriendFigureTemplate(FriendPower::kRolling, f.companions);
    // The list has a slot for each kind so that it can be indexed by kind, but just the rolling
    // friend's slot is filled here. Code that reads another slot must expect it to be empty.
    misc->friendPools.resize(FriendPower::kKinds);
    misc->friendPools[FriendPower::kRolling] = MakeCompanionPool(
        &root->transform(), "FriendPool_ben",
        [figure, hooks] {
            // The hooks are put on inside the factory, so each copy the pool makes this way gets
            // them. The template and hooks are captured by value because the pool keeps the
            // factory.
            GameObject* g = figure();
            if (auto* friendCtl = g->GetComponent<FriendController>())
                friendCtl->tutorialHooks = hooks;
            return g;
        },
        f.companions.friendPoolSize);
    FriendPowerVfxPools vfx = MakeFriendPowerVfxPools(&root->transform(), f.companions);
    misc->friendPowerVfxPool = vfx.back;
    misc->friendPowerMiddleVfxPool = vfx.middle;
    misc->friendPowerForegroundVfxPool = vfx.front;

    // The friend page's low runner and its sign.
    EnemyCues* cues = build.enemyCues;
    // Uses the cues made with the tutorial's effects if there are any; otherwise makes them here
    // and shares them through the build.
    if (!cues) build.enemyCues = cues = root->AddComponent<EnemyCues>();
    // Builds a whole set of enemy templates but keeps just the low runner's, whose maker adds the
    // tutorial component.
    misc->bikeyMikePool = MakeCompanionPool(
        &root->transform(), "BikeyMikePool",
        MakeGroundEnemyTemplates(f.enemies, cues,
                                 {.lowrun = [](GameObject& g) -> EnemyControllerLowrun* {
                                     return g.AddComponent<TutorialLowrunController>();
                                 }})
            .lowrun,
        f.lowrunPoolSize);
    // Page 14 exists only if the list has at least 15 entries; with fewer, the position keeps its
    // default. By default the low runner waits 16 units past the page's start, on the
    // lowest-indexed row.
    if (x.size() > 14)
        misc->bikeyMikePos = {x[14] + f.bikeyMikeLead, TutorialManager::kRowHeights[0], 0};
    misc->warningSign = BuildWarningSign(build, cues);
    return misc;
}

// The manager, its sounds and its GUI links are built whatever the course's length; only the
// pickup depends on its page.
void BuildPowerup(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t) {
    const TutorialFriendsTuning& f = t.friends;
    GameObject* root = GameObject::Create("TutorialPowerupManager");
    auto* manager = root->AddComponent<TutorialPowerupManager>();
    manager->tutorialManager = tb.manager;
    manager->powerupCollectSound = Sound(root, "PowerupCollect", "powerup_collect");
    manager->powerupEndSound = Sound(root, "PowerupEnd", "powerup_end");
    // The GUI learns of a powerup's start and end through these two events.
    manager->onGUIPowerupOn.Connect(tb.gui, &TutorialGUIManager::PowerupOn);
    manager->onGUIPowerupsOff.Connect(tb.gui, &TutorialGUIManager::PowerupsOff);
    BuildPowerupBarAndScreen(build, f.companions, *manager);

    const std::vector<float>& x = t.manager.tutorialStepsStartXPos;
    // Without a page 11 there is nowhere to lay the pickup, so the rest is skipped.
    if (x.size() <= 11) return;
    engine::Ref<TutorialPowerupManager> to = manager;
    const float length = f.dogShieldLength;
    // The callback takes copies of the manager reference and the length, not references to locals,
    // so the template can keep it after this function returns.
    Lay(PowerupPickupTemplate([to, length](GameObject& g) -> Powerups* {
            auto* p = g.AddComponent<TutorialPowerups>();
            p->manager = to;
            p->dogShieldLength = length;
            return p;
        }),
        {x[11] + f.pickupLead, t.floorTop + f.pickupHeight, 0});
}

void BuildCageAndCards(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t) {
    const TutorialFriendsTuning& f = t.friends;
    const std::vector<float>& x = t.manager.tutorialStepsStartXPos;
    // The cage is enabled above the floor, 1.5 units by default, and drops from there. A course
    // without page 13 gets no cage but still gets its cards.
    if (x.size() > 13)
        Lay(FriendCageTemplate(FriendPower::kRolling, f.companions,
                               [](GameObject& g) -> FriendsCageController* {
                                   return g.AddComponent<TutorialFriendsCageController>();
                               }),
            {x[13] + f.cageLead, t.floorTop + f.cageDropHeight, 0});

    // Emptied first so that the loop below sees only the cards built here.
    build.meetFriendCards.clear();
    BuildFriendMeetCards(build, [](GameObject& g) -> MeetFriendController* {
        return g.AddComponent<TutorialMeetFriendController>();
    });
    // The GUI's list is filled again in step with the build's, so both hold the same cards in the
    // same order.
    tb.gui->meetFriendScreens.clear();
    for (GameObject* card : build.meetFriendCards) {
        // The tutorial says what the card means; the run's player has seen it before.
        screenlook::Ui::Label(card->transform(), "Caption", "tutorial_meet_friend", 10,
                              screenlook::kCream, f.cardCaptionAt, f.cardCaptionSize);
        tb.gui->meetFriendScreens.push_back(card);
        // Looked up by the base class, which also finds the tutorial component added above. Its
        // end event tells the GUI that the card is done.
        if (auto* motion = card->GetComponent<MeetFriendController>())
            motion->onEndMeetFriend.Connect(tb.gui, &TutorialGUIManager::EndMeetFriend);
    }
}

}  // namespace

// The sequence may be null, for a check of the values before the scene is built.
std::vector<std::string> CheckTutorialFriends(const TutorialFriendsTuning& t,
                                              const TutorialMiscController* misc) {
    SceneValidator v;
    v.Add(CheckFriendsTuning(t.companions));
    v.Need(t.dogShieldLength > 0, "TutorialPowerups", "dogShieldLength",
           "the powerup page's shield must last, so above 0");
    v.Need(t.lowrunPoolSize >= 1, "BikeyMikePool", "pooledAmount",
           "the friend page needs its low runner, so at least 1");
    v.Need(t.companions.friendPoolSize >= 1, "FriendPool_ben", "pooledAmount",
           "the cage page's friend needs a copy, so at least 1");
    // Problems found so far are still returned; only the checks on built objects are skipped.
    if (!misc) return v.problems();
    const size_t rolling = FriendPower::kRolling;
    // Tested from the outside in: the slot exists, then it holds a pool, then the pool has a
    // template. Each test makes the next one valid.
    v.Need(misc->friendPools.size() > rolling && misc->friendPools[rolling] &&
               misc->friendPools[rolling]->pooledObject,
           "TutorialMiscController", "friendPools",
           "needs the rolling friend's pool (kind 2) with its template");
    v.Need(misc->bikeyMikePool && misc->bikeyMikePool->pooledObject, "TutorialMiscController",
           "bikeyMikePool", "the friend page's low runner needs its pool");
    v.Need(static_cast<bool>(misc->warningSign), "TutorialMiscController", "warningSign",
           "is missing");
    // Pairs each list with its name so that a message can say which is short. The colours are
    // indexed by kind, so kind 2 needs at least three entries.
    for (auto [field, list] : {std::pair{"friendVfxColors", &misc->friendVfxColors},
                               {"friendMiddleVfxColors", &misc->friendMiddleVfxColors},
                               {"friendForegroundVfxColors", &misc->friendForegroundVfxColors}})
        v.Need(list->size() > rolling, "TutorialMiscController", field,
               "needs a colour for the rolling friend (kind 2)");
    return v.problems();
}

void BuildTutorialFriends(RunBuild& build, TutorialBuild& tb, const TutorialTuning& t) {
    // The helpers below use the hero, GUI and manager without testing them again, so if one is
    // missing nothing is built.
    if (!tb.hero || !tb.gui || !tb.manager) return;
    // The dog runs with the tutorial's hero; the sequencer places it with the hero.
    DogController* dog = BuildCompanionDog(build, t.friends.companions);
    // Kept in both the build and the record, so later build steps and running code find the same
    // dog.
    build.dog = dog;
    build.record->theDogController = dog;
    // The dog isn't told of wires by the course; it follows what the hero reports.
    tb.hero->onWires.Connect(dog, &DogController::SetPlayerOnWires);
    // The scene's sound cues were wired before the dog existed: its shield lines directly.
    dog->onShieldStartVoice.Connect(*dog, [] { RunSound(&SoundController::ShieldStart); });
    dog->onShieldEndVoice.Connect(*dog, [] { RunSound(&SoundController::ShieldEnd); });

    // The helpers run after the dog is registered, so it can already be found through the build
    // and the record.
    BuildFriendSequence(build, tb, t);
    BuildPowerup(build, tb, t);
    BuildCageAndCards(build, tb, t);
}

}  // namespace velkor
