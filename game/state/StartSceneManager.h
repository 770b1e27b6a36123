#pragma once
// The first scene's manager: migrates the stored settings older versions left, keeps the clock
// the logo show reads, and lets the intro take over once the show has been seen and the language
// table is ready.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace velkor {

class StartSceneManager : public engine::Component {
  public:
    static constexpr const char* kIntroScene = "IntroScene";
    static constexpr const char* kLastLaunchedVersionKey = "LastLaunchedVersion";
    static constexpr const char* kPre103Key = "Pre103SaveSystem";
    static constexpr const char* kLanguageFileKey = "LanguageFile";
    // 1.0.3 wrote the plain save; 1.1.0 chose the language afresh.
    static constexpr double kPlainSaveVersion = 1000003;
    static constexpr double kLanguageChoiceVersion = 1001000;

    float timeSinceStart = 0;
    float timeToLoadLevel = 8;  // scene value: the least time before the intro may take over
    double lastLaunchedVersion = 0;
    std::string ppversion;
    std::string currentversion;

    void Start() override;
    void Update() override;
    engine::Routine LoadIntroCo();

    // A version string as one number: major x 1,000,000 + minor x 1,000 + patch + fourth x 0.001,
    // each step in single precision, rounded to 3 decimals. Parts that are missing or not numbers
    // count 0; a fourth part counts only when there are exactly four.
    static double VersionNumber(const std::string& version);

    // The intro's background load, empty until it starts.
    const std::shared_ptr<engine::AsyncOperation>& introLoad() const { return loading_; }

  private:
    void MigrateSettings();
    static std::array<float, 4> VersionParts(const std::vector<std::string>& parts);
    static double Combine(const std::array<float, 4>& parts);

    std::vector<std::string> vStrings;
    std::array<float, 4> vFloats{};
    std::string separator = ".";
    std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace velkor
