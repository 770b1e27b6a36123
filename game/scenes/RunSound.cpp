/*
 * Creates the run's audio sources and connects them to what plays them. BuildRunSound first makes
 * the sources that are found by name, then a sound controller whose lists and single slots it
 * fills, and last a listener holding references to the parts that report events. From its Start
 * on, the listener passes each report to the global sound service, the run's sound controller or
 * the player of named cues. The subtitles, the screens, the friend spawner and the explosion
 * generator have to exist before the build, since their pointers are copied once.
 */
#include "game/scenes/RunSound.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/RunLines.h"
#include "game/audio/SoundCues.h"
#include "game/companions/DogController.h"
#include "game/enemies/EnemyCues.h"
#include "game/powerups/PowerupManager.h"
#include "game/scenes/SceneValidator.h"
#include "game/screens/DogSubtitlesController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayerSubtitlesController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

namespace {

using engine::GameObject;
using S = GlobalSoundController;
using C = SoundController;

// Gives each sound an object of its own under `parent`, so that it can be found by its name as
// well as through the returned pointer. Nothing starts playing here.
engine::AudioSource* Source(GameObject* parent, const std::string& name, const std::string& clip,
                            bool loop = false) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    s->SetLoop(loop);
    return s;
}

// Hears what the run's parts report and plays it. Lives with the sound controller, so every
// connection ends with the scene.
class RunSoundCues : public engine::Component {
  public:
    engine::Ref<EnemyCues> enemies;
    engine::Ref<GUIManager> gui;
    engine::Ref<PowerupManager> powerups;
    engine::Ref<DogController> dog;
    engine::Ref<MiscGenerator> misc;

    // The references are assigned after AddComponent has returned, so connecting has to wait for
    // Start. An empty reference means the scene lacks that part, and its cues are then left
    // unconnected.
    void Start() override {
        if (EnemyCues* e = enemies.get()) e->onCue.Connect(*this, &RunSoundCues::Enemy);
        if (GUIManager* g = gui.get()) g->onSoundCue.Connect(this, &RunSoundCues::Screen);
        if (PowerupManager* p = powerups.get())
            p->onPowerupStartVoice.Connect(*this, [] { RunSound(&C::PowerupStart); });
        if (DogController* d = dog.get()) {
            d->onShieldStartVoice.Connect(*this, [] { RunSound(&C::ShieldStart); });
            d->onShieldEndVoice.Connect(*this, [] { RunSound(&C::ShieldEnd); });
        }
        // The friend's kind comes with the signal and is handed on unchanged, so the listener
        // keeps no record of which friend is speaking.
        if (MiscGenerator* m = misc.get()) {
            m->onFriendPowerVoice.Connect(*this,
                                          [](int kind) { RunSound(&C::FriendPowerVoice, kind); });
            m->onFriendByeVoice.Connect(*this,
                                        [](int kind) { RunSound(&C::FriendByeVoice, kind); });
        }
    }

    // Screens name their cues as text, and a null name is ignored. The current friend is read when
    // the cue arrives rather than when the signal is connected, because it can change during a
    // run; -1 is passed when there is no friend spawner to ask.
    void Screen(const char* name) {
        if (!name) return;
        PlaySoundCue(name, misc ? misc->currentFriend() : -1);
    }

    // Finds the cue's row in a table and calls the member function it holds. It is static because
    // it needs none of the references: both targets are reached through Sound and RunSound.
    static void Enemy(EnemyCue cue) {
        struct Op {
            EnemyCue cue;
            void (S::*service)();
            void (C::*controller)();
        };
        // Each row fills one column and leaves the other null: `service` for a sound of the global
        // service, `controller` for one of the run's controller. RandomSpotEnemy, for example,
        // skips the Sound call and goes to RunSound. A new enemy cue needs a row here to be heard.
        static constexpr Op kOps[] = {
            {EnemyCue::EnemyHit, &S::EnemyHit, nullptr},
            {EnemyCue::KilledEnemy, &S::KilledEnemy, nullptr},
            {EnemyCue::DogBark, &S::DogBark, nullptr},
            {EnemyCue::SpotShooter, &S::SpotShooter, nullptr},
            {EnemyCue::RandomSpotEnemy, nullptr, &C::RandomSpotEnemy},
            {EnemyCue::SpotEvilZudiz, nullptr, &C::SpotEvilZudiz},
            {EnemyCue::GhostDead, &S::GhostDead, nullptr},
            {EnemyCue::EvilZudizDead, nullptr, &C::EvilZudizDead},
            {EnemyCue::MacShoot, &S::MacShoot, nullptr},
            {EnemyCue::GhostShoot, &S::GhostShoot, nullptr},
            {EnemyCue::InvertedShoot, &S::InvertedShoot, nullptr},
            {EnemyCue::PrismShootingPlay, &S::PrismShootingPlay, nullptr},
            {EnemyCue::BikeyMikePlay, &S::BikeyMikePlay, nullptr},
            {EnemyCue::BikeyMikeStop, &S::BikeyMikeStop, nullptr},
            {EnemyCue::PrismFlyingPlay, &S::PrismFlyingPlay, nullptr},
            {EnemyCue::PrismFlyingStop, &S::PrismFlyingStop, nullptr},
            {EnemyCue::PrismChargingPlay, &S::PrismChargingPlay, nullptr},
            {EnemyCue::PrismChargingStop, &S::PrismChargingStop, nullptr},
            {EnemyCue::DogAlertStop, &S::DogAlertStop, nullptr},
        };
        // The first matching row ends the search, so a second row for the same cue would have no
        // effect. Falling out of the loop means that no row matched, and the warning then names
        // the cue.
        for (const Op& op : kOps) {
            if (op.cue != cue) continue;
            if (op.service) Sound(op.service);
            if (op.controller) RunSound(op.controller);
            return;
        }
        engine::Log::Warning(std::string("Sound: the enemy cue \"") + CueName(cue) +
                             "\" plays nothing");
    }
};

// The sources the sound service binds by name (the powerups' and the dog's are made with them).
void BoundSources(GameObject* root) {
    struct Bound {
        const char* object;
        const char* clip;
        bool loop;
    };
    // The object name is what the binding depends on: renaming one here breaks the link to the
    // service, while the clip name only chooses the recipe to load. Rows marked true loop, so they
    // sound until something stops them.
    static constexpr Bound kSources[] = {
        {"EnemyHit", "enemy_hit", false},
        {"IncomingDogAlert", "dog_alert", true},
        {"WiresSlideSound", "wires_slide", true},
        {"BikeyMikeSwoosh", "bikey_mike", true},
        {"DeathSound", "death", false},
        {"NewHighscore", "new_highscore", false},
        {"MacShootSound", "mac_shoot", false},
        {"GhostShootSound", "ghost_shoot", false},
        {"GhostDeadSound", "ghost_dead", false},
        {"LaserShotSound", "inverted_shoot", false},
        {"StepSound", "step", true},
        {"HoverboardSound", "hoverboard", true},
        {"PrismFlyingSound", "prism_flying", true},
        {"PrismChargingSound", "prism_charging", true},
        {"PrismShootingSound", "prism_shooting", false},
        {"LavaLoopSound", "lava_loop", true},
        {"RainLoopSound", "rain_loop", true},
        {"WindLoopSound", "wind_loop", true},
        // The car passes once; its flag clears when the clip is through.
        {"KittCarSound", "kitt_car", false},
    };
    // The returned pointers are dropped because these sources are reached by name.
    for (const Bound& b : kSources) Source(root, b.object, b.clip, b.loop);
}

// Makes one source per line in the family's own order, so entry i of the result is the clip of
// line i. The hero's subtitles walk the same arrays in the same way, which keeps a voice and its
// words at one index.
template <size_t N>
C::Sources Lines(GameObject* parent, const lines::Line (&family)[N]) {
    C::Sources out;
    for (const lines::Line& l : family) out.push_back(Source(parent, l.clip, l.clip));
    return out;
}

// Clips count from 0: the prefix "barks/large_" with a count of 2 gives "barks/large_0" and
// "barks/large_1". A count of 0 gives an empty list.
C::Sources Numbered(GameObject* parent, const std::string& prefix, int count) {
    C::Sources out;
    for (int i = 0; i < count; ++i) {
        std::string clip = prefix + std::to_string(i);
        out.push_back(Source(parent, clip, clip));
    }
    return out;
}

engine::AudioSource* One(GameObject* parent, const lines::Line& line) {
    return Source(parent, line.clip, line.clip);
}

}  // namespace

// These sources hang under the service's own object and not under the run's sound root, so they do
// not depend on a run being built. The loading music is the one that loops.
void AddServiceSounds(GlobalSoundController& service) {
    GameObject* own = &service.gameObject();
    service.startGameCoinSound = Source(own, "StartGameCoinSound", "start_coin");
    service.rewindSound = Source(own, "RewindSound", "rewind");
    service.loadingMusic = Source(own, "LoadingMusic", "music/loading", true);
    service.menuPopUpSound = Source(own, "MenuPopUpSound", "menu_popup");
}

// Fills the controller group by group, with each group under a child object of its own. The
// record's subtitle, screen and spawner pointers are read a single time, so a part made after this
// call would not be picked up.
void BuildRunSound(RunBuild& build, const SoundControllerTuning& tuning) {
    GameObject* root = GameObject::Create("RunSounds");
    BoundSources(root);

    GameObject* obj = GameObject::Create("SoundController");
    auto* sc = obj->AddComponent<SoundController>();
    build.sound = sc;
    sc->tuning = tuning;
    sc->theSubtitlesController = build.heroSubtitles;
    sc->theDogSubtitlesController = build.dogSubtitles;
    // A scene without screens still gets its music; only the song's name has nowhere to go.
    if (build.gui) sc->onSongName.Connect(build.gui, &GUIManager::SetSongName);

    GameObject* music = GameObject::Create("Music", &obj->transform());
    // The list keeps the order of kRunningTracks, so a track has the same index in both.
    for (const lines::Track& t : lines::kRunningTracks)
        sc->runningMusic.push_back(Source(music, t.clip, t.clip, true));
    sc->bonusMusic = Source(music, "music/bonus", "music/bonus", true);

    GameObject* voices = GameObject::Create("Voices", &obj->transform());
    // The first five families also supply the hero's subtitle texts, and a clip and its text are
    // matched by index. Giving one of these lists another array here means changing it in
    // BuildHeroSubtitles as well, or the wrong words appear under the voice.
    sc->killEnemySounds = Lines(voices, lines::kKillEnemy);
    sc->spotShooterSounds = Lines(voices, lines::kSpotShooter);
    sc->spotEnemySounds = Lines(voices, lines::kSpotEnemy);
    sc->voiceZudizMeetFriends = Lines(voices, lines::kMeetFriend);
    sc->voicePowerupStarts = Lines(voices, lines::kPowerupStart);
    sc->joySave = Lines(voices, lines::kJoySave);
    sc->darrylSave = Lines(voices, lines::kDarrylSave);
    sc->benSave = Lines(voices, lines::kBenSave);
    sc->voiceStartGameNormal = One(voices, lines::kStartGameNormal);
    sc->voiceStartGameHardcore = One(voices, lines::kStartGameHardcore);
    sc->voiceShakeYourPhone = One(voices, lines::kShakeYourPhone);
    sc->voiceViruvTime = One(voices, lines::kViruvTime);
    sc->voiceLavaFloor = One(voices, lines::kLavaFloor);
    sc->voiceShieldStart = One(voices, lines::kShieldStart);
    sc->voiceShieldEnd = One(voices, lines::kShieldEnd);
    sc->voiceEvilZudiz = One(voices, lines::kEvilZudiz);
    sc->joyPower = One(voices, lines::kJoyPower);
    sc->darrylPower = One(voices, lines::kDarrylPower);
    sc->benPower = One(voices, lines::kBenPower);
    sc->joyBye = One(voices, lines::kJoyBye);
    sc->darrylBye = One(voices, lines::kDarrylBye);
    sc->benBye = One(voices, lines::kBenBye);

    GameObject* barks = GameObject::Create("Barks", &obj->transform());
    // The counts must agree with the clips that exist: a number without a recipe still makes a
    // source, but a silent one, and that bark would now and then go unheard.
    sc->dogBarkingLargeSounds = Numbered(barks, "barks/large_", 2);
    sc->dogBarkingMediumSounds = Numbered(barks, "barks/medium_", 2);
    sc->dogBarkingSmallSounds = Numbered(barks, "barks/small_", 2);
    sc->catMeowingSounds = Numbered(barks, "barks/cat_", 2);

    GameObject* coins = GameObject::Create("CoinLadder", &obj->transform());
    for (int i = 0; i < SoundController::kCoinLadderSteps; ++i) {
        // Step numbers are padded to two digits: step 7 loads "coin_ladder/07", while a step of 10
        // or more is written as it is. The sources are added in climbing order, so the index in
        // coinSounds is the step.
        std::string clip = std::string("coin_ladder/") + (i < 10 ? "0" : "") + std::to_string(i);
        sc->coinSounds.push_back(Source(coins, clip, clip));
    }

    // The explosion generator's sources are the controller's too; a second default variant is
    // the controller's own.
    GameObject* singles = GameObject::Create("Singles", &obj->transform());
    // The generator's pointers are shared, so each of these explosions has one source however it
    // is set off. Without a generator the blast, ice and nova slots are left as they were.
    if (ExplosionGenerator* e = RecordRef(&GlobalGameController::theExplosionGenerator)) {
        sc->defaultExplosionSounds.push_back(e->defaultExplosionSound);
        sc->blastExplosionSound = e->blastExplosionSound;
        sc->iceExplosionSound = e->iceExplosionSound;
        sc->novaExplosionSound = e->novaExplosionSound;
    }
    // Added whether or not there is a generator, so the list of default explosions is never empty:
    // it has two entries with a generator and one without.
    sc->defaultExplosionSounds.push_back(
        Source(singles, "DefaultExplosion2", "explosion_default_2"));
    // The three counting sounds loop, so whatever starts one also has to stop it. The other
    // singles made here play through once.
    sc->scoreCount1 = Source(singles, "ScoreCount1", "count_score", true);
    sc->scoreCount2 = Source(singles, "ScoreCount2", "count_objectives", true);
    sc->scoreCount3 = Source(singles, "ScoreCount3", "count_xp", true);
    sc->lvlUpUnlock = Source(singles, "LvlUpUnlock", "lvl_up");
    sc->completedObjSound = Source(singles, "CompletedObj", "completed_obj");
    sc->enemyIntroSound = Source(singles, "EnemyIntro", "enemy_intro");
    sc->noFloppiesErrorSound = Source(singles, "NoFloppies", "no_floppies");
    sc->uiErrorSound = Source(singles, "UIError", "ui_error");
    sc->applause = Source(singles, "Applause", "applause");
    sc->laserShotSound = Source(singles, "LaserShot", "laser_shot");
    sc->dashSound = Source(singles, "Dash", "dash");
    sc->evilZudizDeadSound = Source(singles, "EvilZudizDead", "evil_zudiz_dead");
    sc->mikeyShotSound = Source(singles, "MikeyShot", "friend_shot");
    // The friends' sounds the friend spawner plays itself are the same sources.
    if (MiscGenerator* m = build.misc) {
        // These are copies of the spawner's pointers, so its sources must be made before this
        // runs; a slot that is still null there would be null here too.
        sc->meetFriendPolaroidSound = m->friendPolaroidSound;
        sc->friendPowerVfxSound = m->friendPowerVfxStartSound;
        sc->benRollingSound = m->benRollingSound;
        sc->shockwaveSound = m->joyShockwaveSound;
    } else {
        // A scene without the friend spawner (the tutorial) still meets and frees a friend.
        sc->meetFriendPolaroidSound = Source(singles, "FriendPolaroidSound", "friend_polaroid");
        sc->friendPowerVfxSound = Source(singles, "FriendPowerVfxStartSound", "friend_power");
        sc->benRollingSound = Source(singles, "BenRollingSound", "ben_rolling");
        sc->shockwaveSound = Source(singles, "JoyShockwaveSound", "joy_shockwave");
    }

    // The listener sits on the controller's object and is added once the controller is filled. Its
    // references have to be set before its Start runs, since that is the one time they are used
    // for connecting.
    auto* cues = obj->AddComponent<RunSoundCues>();
    cues->enemies = build.enemyCues;
    cues->gui = build.gui;
    cues->powerups = build.powerups;
    cues->dog = build.dog;
    cues->misc = build.misc;
}

// Gathers all the problems in one pass, so a scene with several mistakes reports them together; an
// empty result means that none was found.
std::vector<std::string> CheckRunSound(const SoundController& sound) {
    SceneValidator v;
    // More steps than the constant are accepted, fewer are not. The size is cast to int so that
    // both sides of the comparison are signed.
    v.Need(static_cast<int>(sound.coinSounds.size()) >= SoundController::kCoinLadderSteps,
           "SoundController", "coinSounds",
           "the coin ladder needs " + std::to_string(SoundController::kCoinLadderSteps) +
               " steps, has " + std::to_string(sound.coinSounds.size()));
    v.Need(!sound.runningMusic.empty(), "SoundController", "runningMusic",
           "the run needs at least one running track");
    const SoundControllerTuning& t = sound.tuning;
    // Chances are written as percentages: 33 is about one in three, whereas 0.33 is also within
    // the range but means a third of one percent. The second member is the field name that a
    // problem is reported under.
    const std::pair<float, const char*> chances[] = {
        {t.killEnemyVoiceTreshold, "tuning.killEnemyVoiceTreshold"},
        {t.spotShooterVoiceTreshold, "tuning.spotShooterVoiceTreshold"},
        {t.spotEnemyVoiceTreshold, "tuning.spotEnemyVoiceTreshold"},
        {t.dogBarkingTresholdLarge, "tuning.dogBarkingTresholdLarge"},
        {t.dogBarkingTresholdSmall, "tuning.dogBarkingTresholdSmall"},
        {t.catMeowingTreshold, "tuning.catMeowingTreshold"},
        {t.randomBarkingProb, "tuning.randomBarkingProb"},
    };
    for (auto [value, field] : chances) v.InRange(value, 0, 100, "SoundController", field);
    return v.problems();
}

}  // namespace velkor
