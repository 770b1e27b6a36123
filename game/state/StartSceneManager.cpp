/*
 * Brings stored settings up to date after a version change while a coroutine moves the game on to
 * the intro scene. Start launches both: MigrateSettings compares the last launched version with
 * the current one as single numbers, and LoadIntroCo loads the scene but holds it back until the
 * time summed by Update is long enough and the localization is ready.
 */
#include "game/state/StartSceneManager.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/state/LocalizationManager.h"

// The version arithmetic must round each step to single precision the same way on every build,
// or a four-part version at a boundary lands on the other side of it: no extended intermediates
// here, and the build compiles this file with -ffp-contract=off so no step is fused.
static_assert(FLT_EVAL_METHOD == 0, "single-precision steps need float evaluated as float");

namespace velkor {
namespace {

// Gives one part more than there are separators: "1..3" becomes "1", "" and "3". The separator
// must not be empty, or `from` would not advance and the loop would not end.
std::vector<std::string> Split(const std::string& s, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(s.substr(from));
            return parts;
        }
        parts.push_back(s.substr(from, at - from));
        from = at + separator.size();
    }
}

float PartValue(const std::string& part) {
    float v = 0;
    const char* end = part.data() + part.size();
    auto [p, ec] = std::from_chars(part.data(), end, v);
    // The whole part has to be a finite number, so "3b" and "" both count as 0.
    if (ec != std::errc() || p != end || !std::isfinite(v)) return 0;
    return v;
}

}  // namespace

std::array<float, 4> StartSceneManager::VersionParts(const std::vector<std::string>& parts) {
    std::array<float, 4> v{};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) v[i] = PartValue(parts[i]);
    // The fourth part counts only when there are exactly four; "1.2.3.4.5" is read as 1.2.3.
    if (parts.size() == 4) v[3] = PartValue(parts[3]);
    return v;
}

double StartSceneManager::Combine(const std::array<float, 4>& v) {
    float step = v[0] * 1000000.0f;
    float minor = v[1] * 1000.0f;
    step = step + minor;
    step = step + v[2];
    float fourth = v[3] * 0.001f;
    step = step + fourth;
    return std::round(static_cast<double>(step) * 1000.0) / 1000.0;
}

double StartSceneManager::VersionNumber(const std::string& version) {
    return Combine(VersionParts(Split(version, ".")));
}

void StartSceneManager::Start() {
    engine::Time::SetTimeScale(1);
    // The coroutine begins with a one-second wait, so the migration below is done before the scene
    // starts loading.
    StartCoroutine(&StartSceneManager::LoadIntroCo);
    MigrateSettings();
}

void StartSceneManager::MigrateSettings() {
    using engine::Settings;
    ppversion = Settings::GetString(kLastLaunchedVersionKey);
    currentversion = engine::Device::AppVersion();
    // With no stored version, as on a first launch, there is nothing to migrate.
    if (Settings::HasKey(kLastLaunchedVersionKey) && ppversion != currentversion) {
        vStrings = Split(ppversion, separator);
        vFloats = VersionParts(vStrings);
        if (vStrings.size() < 3)
            engine::Log::Warning("LastLaunchedVersion '" + ppversion +
                                 "' has fewer than three parts; the missing ones count 0");
        lastLaunchedVersion = Combine(vFloats);
        if (lastLaunchedVersion < kPlainSaveVersion) {
            engine::Log::Info("LastLaunchedVersion less than 1.0.3");
            Settings::SetInt(kPre103Key, 1);
        }
        if (lastLaunchedVersion < kLanguageChoiceVersion) Settings::DeleteKey(kLanguageFileKey);
    }
    // Stored on each start, so the next launch of the same version skips the migration.
    Settings::SetString(kLastLaunchedVersionKey, currentversion);
    if (!Settings::Save()) engine::Log::Warning("Cannot write the settings after the version check");
}

void StartSceneManager::Update() {
    timeSinceStart += engine::Time::deltaTime();
}

engine::Routine StartSceneManager::LoadIntroCo() {
    co_await engine::WaitRealtime{1};
    loading_ = engine::SceneManager::LoadSceneAsync(kIntroScene);
    // Holds the loaded scene inactive until both waits below are over.
    loading_->allowSceneActivation = false;
    co_await engine::WaitWhile{[this] { return timeSinceStart < timeToLoadLevel; }};
    co_await engine::WaitUntil{[] {
        return LocalizationManager::instance && LocalizationManager::instance->GetIsReady();
    }};
    loading_->allowSceneActivation = true;
    co_await loading_;
}

}  // namespace velkor
