/*
 * Builds the hub scene as one ordered pass over a local AptBuild, which collects pointers to what
 * has been made. Camera and canvas come first, then interface, sounds, haptics and flow
 * controller, linked to one another; the room, menus and settings builders follow and work on the
 * same struct. Parts that the global record refers to are stored there on the way. The validator
 * judges the result at the end. In another order, later steps would find empty pointers.
 */
#include "game/scenes/ApartmentScene.h"

#include <string>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "game/audio/AptSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/scenes/AptBuild.h"
#include "game/scenes/SceneServices.h"
#include "game/scenes/SceneValidator.h"
#include "game/state/GlobalGameController.h"
#include "game/state/VibrationManager.h"

namespace velkor {

namespace {

using engine::GameObject;

constexpr engine::Color kNight = engine::Color::FromHex(0x0b0a1f);

// Puts the source on a child object of its own, so a component added for one sound, such as the
// music's filter, stays apart from the others.
engine::AudioSource* AddSource(GameObject* parent, const std::string& name, const char* clip,
                               float volume, bool loop = false) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    // A missing recipe leaves a silent source; the hub carries on.
    s->SetClip(engine::AudioLibrary::Load(clip));
    s->SetVolume(volume);
    s->SetLoop(loop);
    return s;
}

// Makes three sources named after their clips: kind "cat" gives barks/cat_0 to barks/cat_2, so a
// new kind needs three clips numbered from 0.
AptSoundController::Sources BarkSet(GameObject* parent, const std::string& kind, float volume) {
    AptSoundController::Sources out;
    for (int i = 0; i < 3; ++i) {
        const std::string clip = "barks/" + kind + "_" + std::to_string(i);
        out.push_back(AddSource(parent, clip, clip.c_str(), volume));
    }
    return out;
}

AptSoundController* BuildAptSound(const AptTuning& t) {
    GameObject* obj = GameObject::Create("AptSoundController");
    auto* s = obj->AddComponent<AptSoundController>();
    s->uiError = AddSource(obj, "UIError", "ui_error", 1);
    // The slide scales this source's volume and its filter's cut-off; the filter starts off.
    engine::AudioSource* music = AddSource(obj, "MenuMusic", "music/hub", 0.7f, true);
    music->gameObject().AddComponent<engine::AudioHighPassFilter>()->SetEnabled(false);
    s->menuMusic = music;
    s->furniturePop = AddSource(obj, "FurniturePop", "furniture_pop", 1);
    s->applause = AddSource(obj, "Applause", "applause", 1);
    s->voiceHiAgain = AddSource(obj, "VoiceHiAgain", "voices/hi_again", t.voiceVolume);
    s->voiceRad = AddSource(obj, "VoiceRad", "voices/rad", t.voiceVolume);
    s->voiceGoodBoy = AddSource(obj, "VoiceGoodBoy", "voices/good_boy", t.voiceVolume);
    GameObject* barks = GameObject::Create("Barks", &obj->transform());
    s->dogBarkingLargeSounds = BarkSet(barks, "large", t.barkVolume);
    s->dogBarkingMediumSounds = BarkSet(barks, "medium", t.barkVolume);
    s->dogBarkingSmallSounds = BarkSet(barks, "small", t.barkVolume);
    s->catMeowingSounds = BarkSet(barks, "cat", t.barkVolume);
    return s;
}

}  // namespace

void BuildApartmentScene(const AptTuning& t) {
    AptBuild build;
    // Only the address is kept. A default tuning is a temporary that dies when the call ends, so
    // nothing that outlives the build may hold on to this pointer.
    build.tuning = &t;
    build.record = &RecordForScene();
    GlobalGameController& record = *build.record;

    GameObject* camObj = GameObject::Create("Apartment Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<engine::Camera>()->backgroundColor = kNight;
    camObj->AddComponent<engine::LetterboxCamera>();
    camObj->AddComponent<engine::CameraEffects>();
    build.camera = camObj;
    build.cameraController = camObj->AddComponent<AptCameraController>();
    build.cameraController->fadeTexture = engine::Framebuffer::Solid(4, 4, kNight);

    build.canvas = engine::DefaultControls::CreateCanvas("AptCanvas");
    record.theCanvas = build.canvas;

    // The interface is made before the flow controller, so it starts first: its menus and
    // animators are bound before the entry from a run opens one of them.
    GameObject* guiObj = GameObject::Create("AptGUIManager");
    build.gui = guiObj->AddComponent<AptGUIManager>();
    build.gui->theAptCameraController = build.cameraController;
    record.theAptGUIManager = build.gui;

    build.sound = BuildAptSound(t);
    build.menuMusic = build.sound->menuMusic.get();
    build.gui->theAptSoundController = build.sound;
    if (build.menuMusic)
        build.gui->menuMusicHpFilter =
            build.menuMusic->GetComponent<engine::AudioHighPassFilter>();
    build.haptics = GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
    record.theVibrationManager = build.haptics;

    GameObject* managerObj = GameObject::Create("AptManager");
    build.manager = managerObj->AddComponent<AptManager>();
    build.manager->theAptGUIManager = build.gui;
    build.manager->theAptCameraController = build.cameraController;
    build.manager->theAptSoundController = build.sound;
    // The interface was made first, so its link back to the manager can be filled only now.
    build.gui->theAptManager = build.manager;

    // The room first: the menus fill its main buttons and credits and dress its figures.
    BuildAptRoom(build);
    // Takes the room's sliding panel, credit pages and two figures from build. Run before the
    // room, it would make a panel and credits menu of its own instead.
    BuildAptMenus(build);
    BuildAptSettingsMenus(build);
    // Customize, run inside BuildAptMenus, sets both pagers on the interface; copied any earlier,
    // they would still be empty.
    record.playerSkinsManager = build.gui->thePlayerSkinsManager;
    record.dogSkinsManager = build.gui->theDogSkinsManager;

    // Comes last, when build is filled, so the check sees the finished scene.
    SceneValidator check;
    check.Add(CheckAptScene(build));
    check.AcceptOrRefuse("Apartment_1");
}

}  // namespace velkor
