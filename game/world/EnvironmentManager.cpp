/*
 * Switches the scenery among numbered looks and keeps sky, layer tint, weather and the record's
 * environment index in step. Random changes go through Apply, while the lava and halloween looks
 * set their parts directly. SpriteEnvironmentController polls the index from the record, so its
 * sprites follow without a link to the manager. The remaining components drift and wrap background
 * layers and switch off objects of other events.
 */
#include "game/world/EnvironmentManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

using S = GlobalSoundController;

// Rain and wind each have an emitter, a loop and the flag that brings the loop back after a pause.
struct Weather {
    engine::Ref<engine::GameObject> EnvironmentManager::*emitter;
    void (S::*play)();
    void (S::*stop)();
    bool S::*flag;
};
constexpr Weather kRainWeather{&EnvironmentManager::rainEmitter, &S::RainLoopPlay, &S::RainLoopStop,
                               &S::rainLoopShouldPlay};
constexpr Weather kWindWeather{&EnvironmentManager::windEmitter, &S::WindLoopPlay, &S::WindLoopStop,
                               &S::windLoopShouldPlay};

// Emitter, loop and flag change together: a flag left on would bring the sound back after a pause
// although the emitter is off.
void SetWeather(EnvironmentManager& env, const Weather& w, bool on) {
    engine::SetActive(env.*w.emitter, on);
    Sound(on ? w.play : w.stop);
    SetLoopFlag(w.flag, on);
}

}  // namespace

std::string CurrentEvent() {
    GlobalGameController* c = Record();
    return c ? c->currentEvent : std::string();
}

void EnvironmentManager::Start() {
    if (dynamicEnvironment && CurrentEvent() == kHalloweenEvent) Halloween();
}

float EnvironmentManager::RunTime() const {
    GlobalGameController* c = Record();
    return c ? c->timeSinceStart : 0.0f;
}

void EnvironmentManager::TintLayers(engine::Color c) {
    for (auto& layer : bgLayers)
        if (layer) layer->color = c;
}

void EnvironmentManager::Apply(int n) {
    const auto i = static_cast<size_t>(n);
    // Each list has its own bounds check, so an index without a sky or tint keeps the previous one
    // but still becomes the current environment.
    if (skySprite && i < skySprites.size()) skySprite->sprite = skySprites[i];
    if (i < environmentColors.size()) TintLayers(environmentColors[i]);
    if (GlobalGameController* c = Record()) c->currentEnvironment = n;
    // Both weathers are set on every change, which also ends the one left by the previous
    // environment; 0 and 1 leave both off.
    SetWeather(*this, kRainWeather, n == kRain);
    SetWeather(*this, kWindWeather, n == kWind);
    lastEnvironment = n;
    lastChangeTimeStamp = RunTime();
}

void EnvironmentManager::ChangeEnvironmentToRandom() {
    if (!dynamicEnvironment) return;
    const int skies = static_cast<int>(skySprites.size());
    // With one sky no draw can differ from the last: the loop below would never end.
    if (skies < 2) {
        engine::Log::Error("EnvironmentManager: " + std::to_string(skies) +
                           " skies, a change needs two or more");
        return;
    }
    while (environmentChooser == lastEnvironment) environmentChooser = stream_.Range(0, skies);
    Apply(environmentChooser);
}

void EnvironmentManager::MaybeChangeEnvironmentToRandom() {
    // Time counts from the last Apply: with the default of 60, a change at 100 s holds off the
    // next until after 160 s. The stamp starts at 0, so the first change waits as well.
    if (RunTime() - lastChangeTimeStamp > tuning.minTimeBetweenChange) ChangeEnvironmentToRandom();
}

void EnvironmentManager::SetEnvironmentToLava() {
    if (!dynamicEnvironment) return;
    if (skySprite) skySprite->sprite = lavaSkySprite;
    TintLayers(lavaEnvironmentColor);
    // The index just past the skies means lava: with four skies it is 4, the fifth tint in
    // SpriteEnvironmentController. lastEnvironment is left alone, so the next random change still
    // avoids the sky shown before the lava.
    if (GlobalGameController* c = Record())
        c->currentEnvironment = static_cast<int>(skySprites.size());
    SetWeather(*this, kRainWeather, false);
    SetWeather(*this, kWindWeather, false);
}

// Goes by the last random draw, which the lava look does not alter, and ends wind as well as rain.
void EnvironmentManager::StopRain() {
    // Only the weather stops; sky and tint stay for the bonus level's end to change.
    if (environmentChooser == kRain) SetWeather(*this, kRainWeather, false);
    if (environmentChooser == kWind) SetWeather(*this, kWindWeather, false);
}

void EnvironmentManager::Halloween() {
    // With this off, later random and lava requests return early and cannot overwrite the event
    // look.
    dynamicEnvironment = false;
    if (skySprite) skySprite->sprite = halloweenSky;
    const size_t layers = std::min(bgLayers.size(), static_cast<size_t>(kEventLayers));
    for (size_t i = 0; i < layers; ++i) {
        const size_t pick = i / 2;
        if (bgLayers[i] && pick < halloweenBackgroundSprites.size())
            bgLayers[i]->sprite = halloweenBackgroundSprites[pick];
    }
    SetWeather(*this, kWindWeather, true);
}

void SpriteEnvironmentController::OnEnable() {
    if (!m_Sprite) m_Sprite = GetComponent<engine::SpriteRenderer>();
    GlobalGameController* c = Record();
    if (c && c->currentEvent == kHalloweenEvent && c->gameLevel == 0) {
        if (m_Sprite) m_Sprite->color = halloweenColor;
        // Disabling the component stops Update, so no later environment change replaces the event
        // tint.
        SetEnabled(false);
    }
}

void SpriteEnvironmentController::Update() {
    if (++frames % 10 != 0) return;
    GlobalGameController* c = Record();
    if (!c || c->currentEnvironment == currentEnvironment) return;
    const int n = c->currentEnvironment;
    if (n >= 0 && static_cast<size_t>(n) < environmentColors.size()) {
        if (m_Sprite) m_Sprite->color = environmentColors[static_cast<size_t>(n)];
    } else {
        engine::Log::Warning("SpriteEnvironmentController: no tint for environment " +
                             std::to_string(n) + " on " + gameObject().name());
    }
    // Stored even when there is no tint, so the warning comes once per change and not at every
    // check.
    currentEnvironment = n;
}

void ScrollingBackground::Update() {
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition();
    p.x += scrollSpeed * engine::Time::deltaTime();
    t.SetLocalPosition(p);
}

void RepeatingBackground::Start() {
    // Half the sprite's width; it stays 0 without a renderer, which turns the wrap in Update off.
    if (auto* r = GetComponent<engine::SpriteRenderer>()) bgXLength = r->bounds().width / 2;
}

void RepeatingBackground::Update() {
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition();
    if (bgXLength > 0 && p.x < -2 * bgXLength) {
        // With a half width of 5, a copy at -10.2 moves to 9.8. Adding the distance instead of
        // assigning a fixed position keeps the 0.2 overshoot, so the two copies stay aligned.
        p.x += 4 * bgXLength;
        t.SetLocalPosition(p);
    }
}

void EventSpecificObjectDisabler::Start() {
    if (CurrentEvent() != eventName) gameObject().SetActive(false);
}

}  // namespace velkor
