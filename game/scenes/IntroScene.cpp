/*
 * Builds the comic intro from an IntroTuning: the camera with its fade, the scene manager, the
 * picture frames, the skip button and the loading text. IntroScene wraps BuildIntro in a callback,
 * so no object is made until the scene definition's function is called. BuildIntro creates the
 * manager first because the later steps fill its frame list and hand it the skip and loading
 * objects. The frames and the loading text are left hidden, with their controllers already set up.
 */
#include "game/scenes/IntroScene.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/intro/IntroCameraController.h"
#include "game/intro/IntroFrameController.h"
#include "game/intro/IntroSceneManager.h"
#include "game/ui/LocalizedText.h"

namespace velkor {
namespace {

using engine::GameObject;

constexpr const char* kComicSheet = "Art/Intro/comic";
constexpr engine::Color kCream = engine::Color::FromHex(0xfff4d6);
constexpr engine::Color kCyan = engine::Color::FromHex(0x2de2e6);

// The frame's sounds sit on the frame itself, ahead of its controller: they must be awake when
// the frame is enabled, as a fly-in that starts near its target whooshes in that same call.
engine::AudioSource* Sound(GameObject* frame, const char* clip) {
    auto* s = frame->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    return s;
}

// Picks the controller by kind. Plain returns early with just the incoming whoosh, so its
// veryLastFrame flag has no effect. A Shock frame that is also the very last gets five sources
// before its controller: whoosh in, whoosh out, two voices and the shock.
IntroFrameController* AddFrameController(GameObject* g, const IntroTuning::Frame& f) {
    engine::AudioSource* whooshIn = Sound(g, "intro/whoosh_in");
    if (f.kind == IntroTuning::Kind::Plain) {
        auto* plain = g->AddComponent<IntroFrameController>();
        plain->whooshIn = whooshIn;
        return plain;
    }
    engine::AudioSource* whooshOut = Sound(g, "intro/whoosh_out");
    // Only the very last frame carries the voices; for others both pointers stay null and are
    // passed on that way.
    engine::AudioSource* heroVoice = f.veryLastFrame ? Sound(g, "intro/voice_hero_end") : nullptr;
    engine::AudioSource* dogVoice = f.veryLastFrame ? Sound(g, "intro/voice_dog_end") : nullptr;
    IntroSceneLastFrameController* last;
    if (f.kind == IntroTuning::Kind::Shock) {
        engine::AudioSource* shockSound = Sound(g, "intro/shock");
        auto* shock = g->AddComponent<IntroShockFrameController>();
        shock->electrocute = shockSound;
        // The shock controller is held through the last-frame type, so the fields below are set
        // once for both kinds.
        last = shock;
    } else {
        last = g->AddComponent<IntroSceneLastFrameController>();
    }
    last->whooshIn = whooshIn;
    last->whooshOut = whooshOut;
    last->veryLastFrame = f.veryLastFrame;
    last->zudizEndVoice = heroVoice;
    last->viruvEndVoice = dogVoice;
    return last;
}

void BuildIntro(const IntroTuning& t) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<engine::Camera>()->backgroundColor = t.background;
    camObj->AddComponent<engine::LetterboxCamera>();
    auto* fade = camObj->AddComponent<IntroCameraController>();
    fade->fadeSpeedIn = t.cameraFadeSpeed;
    // One flat colour needs no more than a 4 by 4 texture, and matching the camera's background
    // lets the fade blend into what lies behind the frames.
    fade->fadeTexture = engine::Framebuffer::Solid(4, 4, t.background);

    auto* manager =
        GameObject::Create("IntroSceneManager")->AddComponent<IntroSceneManager>();
    manager->sceneFramesCount = t.sceneFramesCount;
    manager->sceneDelays = t.sceneDelays;
    manager->frameDelays = t.frameDelays;

    using engine::DefaultControls;
    engine::Canvas* canvas = DefaultControls::CreateCanvas("IntroCanvas");
    engine::Transform& root = canvas->transform();
    auto sheet = engine::Resources::LoadSheet(kComicSheet);
    for (const IntroTuning::Frame& f : t.frames) {
        // A missing sheet or sprite gives a null picture, not a stop: the frame is still built at
        // 180 by 112 and still joins the list. With the second of five pictures missing, the
        // manager gets five frames and the third keeps its place.
        engine::SpritePtr sprite = sheet ? sheet->Find(f.sprite) : nullptr;
        if (!sprite) engine::Log::Warning("Intro frame " + f.sprite + " has no picture");
        engine::Image* image =
            DefaultControls::CreateImage(root, f.sprite, engine::Color::white(), f.start, {180, 112});
        image->sprite = sprite;
        if (sprite) image->SetNativeSize();
        GameObject* g = &image->gameObject();
        // Placed now, not at the canvas's first layout: the fly-in starts from here when enabled.
        g->transform().SetLocalPosition({f.start.x, f.start.y, 0});
        IntroFrameController* frame = AddFrameController(g, f);
        // The target has to be set before the frame is next enabled, since the fly-in heads there
        // from the start position.
        frame->targetPosition = {f.target.x, f.target.y, 0};
        g->SetActive(false);
        manager->introFrames.emplace_back(g);
    }

    // The button's background is fully clear, so the player sees only the label while the whole
    // 360 by 24 strip is the button.
    engine::Button* skip = DefaultControls::CreateButton(root, "TapToSkip", "", t.tapToSkipAt,
                                                         {360, 24}, engine::Color::clear(), kCream, 16);
    if (engine::Transform* label = skip->transform().Find("Text"))
        label->gameObject().AddComponent<LocalizedText>()->key = "tap_to_skip";
    skip->onClick.AddListener(manager, &IntroSceneManager::TapToSkip);
    // The manager gets the button's object, not just its label, so switching it off takes away the
    // click area too.
    manager->tapToSkipText = &skip->gameObject();

    engine::Text* loading =
        DefaultControls::CreateText(root, "Loading", "", 16, kCyan, t.loadingAt, {200, 24});
    loading->gameObject().AddComponent<LocalizedText>()->key = "loading";
    loading->gameObject().SetActive(false);
    manager->loadingText = &loading->gameObject();
}

}  // namespace

// The callback owns its tuning, so the caller's copy may go away. BuildIntro only reads it, so
// each call starts from the same values.
engine::SceneDefinition IntroScene(IntroTuning tuning) {
    return {kIntroSceneName, [t = std::move(tuning)] { BuildIntro(t); }};
}

}  // namespace velkor
