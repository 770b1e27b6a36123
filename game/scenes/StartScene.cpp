/*
 * Builds the first scene in code. BuildStartScene makes the scene manager, then the record object
 * with the services that ride on it, then the objects standing on their own, and last passes the
 * manager to BuildLogoShow. That function makes the camera, the store handlers and a canvas of
 * images and text, each picture carrying a fade component whose times, targets and speeds are
 * copied from StartTuning. A final sweep gives those parts the manager, so they must all exist by
 * then.
 */
#include "game/scenes/StartScene.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceRating.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalSoundController.h"
#include "game/intro/LogoFade.h"
#include "game/intro/MiscLogoFade.h"
#include "game/intro/VelkorFade.h"
#include "game/progression/QuestDefinitions.h"
#include "game/progression/QuestManager.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/SkinFigures.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/InitializationController.h"
#include "game/state/AutoSetQuality.h"
#include "game/state/LocalizationManager.h"
#include "game/state/StartCameraController.h"
#include "game/state/StartSceneManager.h"
#include "game/state/StoreHandlerDisabler.h"

namespace velkor {
namespace {

using engine::GameObject;
using engine::Vector2;

// The sheet is loaded once for the show, and each image then looks its sprite up by name.
constexpr const char* kLogoSheet = "Art/Intro/logo";

// The source sits on a child object of its own, so it belongs to the picture it is made for; the
// caller keeps the returned pointer in that picture's fade component.
engine::AudioSource* Sound(GameObject& parent, const char* name, const char* clip) {
    auto* s = GameObject::Create(name, &parent.transform())->AddComponent<engine::AudioSource>();
    s->SetClip(engine::AudioLibrary::Load(clip));  // a missing recipe stays silent
    return s;
}

// An image of the show's sheet at `scale` canvas units per pixel.
engine::Image* ShowImage(engine::Transform& root, const engine::SpriteSheetPtr& sheet,
                         const char* sprite, Vector2 at, float scale = 1) {
    // With no sheet or no such sprite the image is still created, so callers can use the result
    // and add components to it without a null check.
    engine::SpritePtr s = sheet ? sheet->Find(sprite) : nullptr;
    engine::Image* image = engine::DefaultControls::CreateImage(root, sprite, engine::Color::white(),
                                                                at, {1, 1});
    image->sprite = s;
    if (s) {
        // The native size has to be in place before it is multiplied, or the scale would be
        // overwritten. With the title's scale of 2, a sprite of native size 80 x 20 ends up 160 x
        // 40.
        image->SetNativeSize();
        auto* rect = image->GetComponent<engine::RectTransform>();
        if (rect) rect->sizeDelta = rect->sizeDelta * scale;
    }
    return image;
}

engine::Transform* Marker(engine::Transform& root, const char* name, Vector2 at) {
    GameObject* g = GameObject::Create(name, &root);
    // A canvas lays out its children by anchored position, empty markers too.
    engine::RectTransform& rect = engine::RectTransform::Of(*g);
    // A marker draws nothing and has no extent; it is just a point on the canvas for a sliding
    // part to aim at.
    rect.sizeDelta = {0, 0};
    rect.SetAnchoredPosition(at);
    return &g->transform();
}

// The pictures are added from back to front: horizon, star, title halves, maker's logo, then the
// text. Moving a block changes what covers what.
void BuildLogoShow(const StartTuning& t, StartSceneManager& manager) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<engine::Camera>()->backgroundColor = t.background;
    camObj->AddComponent<engine::LetterboxCamera>();
    camObj->AddComponent<engine::CameraEffects>()->settings.tv.enabled = true;
    auto* fade = camObj->AddComponent<StartCameraController>();
    fade->fadeSpeed = t.cameraFadeSpeed;
    // One flat colour needs few pixels, so 4 x 4 is enough. By default this colour equals the
    // camera's background, so the fade blends into the empty backdrop.
    fade->fadeTexture = engine::Framebuffer::Solid(4, 4, t.fadeColor);

    auto* rating = GameObject::Create("DeviceRating");
    // The right side of an assignment is evaluated first (since C++17), so the rating component is
    // added before the quality component that points to it.
    rating->AddComponent<AutoSetQuality>()->myDeviceRating =
        rating->AddComponent<engine::DeviceRating>();
    // Both store objects carry the same component; the flag set on each tells which platform it
    // stands for.
    GameObject::Create("AppStoreHandler")->AddComponent<StoreHandlerDisabler>()->iOS = true;
    GameObject::Create("PlayStoreHandler")->AddComponent<StoreHandlerDisabler>()->android = true;

    engine::Canvas* canvas = engine::DefaultControls::CreateCanvas("LogoCanvas");
    engine::Transform& root = canvas->transform();
    auto sheet = engine::Resources::LoadSheet(kLogoSheet);

    // Behind the title first: the horizon and the star.
    auto* horizon = ShowImage(root, sheet, "horizon", t.horizonAt);
    // The tuned size replaces the native one, 640 x 120 by default, so the horizon spans the full
    // 640-unit canvas whatever the art's size.
    if (auto* rect = horizon->GetComponent<engine::RectTransform>()) rect->sizeDelta = t.horizonSize;
    // Starts transparent so that nothing shows before the fade-in at horizonFrom. By default the
    // fade-out time is 60 s, far beyond the 8 s after which the intro may take over, so the
    // horizon stays up for the show.
    horizon->color.a = 0;
    auto* horizonFade = horizon->gameObject().AddComponent<MiscLogoFade>();
    horizonFade->TimeUntilFade = t.horizonFrom;
    horizonFade->timeToFadeOut = t.horizonUntil;
    horizonFade->fadeTime = t.horizonFadeTime;

    auto* star = ShowImage(root, sheet, "star", t.starAt);
    // The star grows rather than fades: by default from scale 0 at 5.25 s to scale 1 half a second
    // later, at 5.75 s.
    auto* starFade = star->gameObject().AddComponent<StarFade>();
    starFade->TimeUntilFade = t.starFrom;
    starFade->fadeTime = t.starGrowTime;
    starFade->startScale = t.starStartScale;
    starFade->finalScale = t.starFinalScale;
    starFade->starSound = Sound(star->gameObject(), "StarSound", "intro/star");
    // Applied here as well as in the component's settings, so the star already has its start scale
    // before its window opens. Without it a star that starts at 0 could show at full size.
    star->transform().SetLocalScale({t.starStartScale, t.starStartScale, t.starStartScale});

    engine::Transform* leftTarget = Marker(root, "TitleLeftTarget", t.leftTarget);
    engine::Transform* rightTarget = Marker(root, "TitleRightTarget", t.rightTarget);
    // Both halves share the timings and both markers, and isLeftPart tells them apart. The default
    // places mirror each other, so each half has 373 units to cover: -460 to -87 on the left and
    // 460 to 87 on the right.
    auto title = [&](const char* sprite, Vector2 at, bool left) {
        auto* half = ShowImage(root, sheet, sprite, at, t.titleScale)->gameObject().AddComponent<VelkorFade>();
        half->TimeUntilFade = t.titleFrom;
        half->timeToMove = t.titleUntil;
        half->speed = t.titleSpeed;
        half->isLeftPart = left;
        half->targetPositionLeft = leftTarget;
        half->targetPositionRight = rightTarget;
        // Just the left half gets the sound, so the halves meeting is heard once and not twice.
        if (left) half->velkorConnectedSound = Sound(half->gameObject(), "Connected", "intro/title_connected");
    };
    title("title_left", t.leftStart, true);
    title("title_right", t.rightStart, false);

    // Unlike the title's halves, each logo part has a marker of its own. By default the emblem
    // drops 216 units and the wordmark rises 230; at 240 units per second both take under a
    // second, well before the fade at 3 s.
    auto logoPart = [&](const char* sprite, Vector2 at, Vector2 target, float scale, bool top) {
        auto* part = ShowImage(root, sheet, sprite, at, scale)->gameObject().AddComponent<LogoFade>();
        part->timeToFade = t.logoTimeToFade;
        part->fadeTime = t.logoFadeTime;
        part->speed = t.logoSpeed;
        part->isTopPart = top;
        part->targetPosition = Marker(root, top ? "LogoTopTarget" : "LogoBottomTarget", target);
        // One jingle for the whole logo, carried by the emblem.
        if (top) part->quorrelLogoSound = Sound(part->gameObject(), "Jingle", "intro/maker_jingle");
    };
    logoPart("maker_emblem", t.emblemStart, t.emblemTarget, 1, true);
    logoPart("maker_wordmark", t.wordmarkStart, t.wordmarkTarget, 2, false);

    // The default colour has alpha 0, so the text is unseen until its fade-in at 1.4 s. Its window
    // closes at 2.9 s, just before the logo above it starts to fade.
    engine::Text* presents = engine::DefaultControls::CreateText(
        root, "Presents", "PRESENTS", 16, t.presentsColor, t.presentsAt, {200, 20});
    auto* presentsFade = presents->gameObject().AddComponent<MiscTextFade>();
    presentsFade->TimeUntilFade = t.presentsFrom;
    presentsFade->timeToFadeOut = t.presentsUntil;
    presentsFade->fadeTime = t.presentsFadeTime;
    // The show's clock is the manager's; the parts are given it rather than looking for it.
    for (ShowPart* part : root.gameObject().GetComponentsInChildren<ShowPart>(true)) part->manager = &manager;
}

}  // namespace

void BuildStartScene(const StartTuning& t) {
    // First, so the stored settings are migrated before any service reads them at its start.
    auto* manager = GameObject::Create("StartSceneManager")->AddComponent<StartSceneManager>();
    manager->timeToLoadLevel = t.timeToLoadLevel;
    // The loader and the games-service handler live as long as the record: they ride on its
    // object, which the record keeps across scene loads.
    GameObject* recordObject = GameObject::Create("GlobalGameController");
    // Held in a local because the services made below are stored in its fields.
    auto* record = recordObject->AddComponent<GlobalGameController>();
    record->initializationController = recordObject->AddComponent<InitializationController>();
    // The language table, read at its start, before any scene after this one is built.
    recordObject->AddComponent<LocalizationManager>();
    auto* handler =
        GameObject::Create("GPGHandler", &recordObject->transform())->AddComponent<GPGHandler>();
    // The same handler fills both roles, games service and cloud save, and the skin catalogue
    // below is given it too, so it has to be created before them.
    record->gPGHandler = handler;
    record->cloudSave = handler;
    AddServiceSounds(*recordObject->AddComponent<GlobalSoundController>());
    GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
    GameObject::Create("QuestDefinitions")->AddComponent<QuestDefinitions>();
    record->questService = GameObject::Create("QuestManager")->AddComponent<QuestManager>();
    BuildSkinCatalogue(handler);
    // Comes last, once the services are in place; the show needs the manager made at the top.
    BuildLogoShow(t, *manager);
}

}  // namespace velkor
