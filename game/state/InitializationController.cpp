#include "game/state/InitializationController.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/serial/LegacyCipher.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

using engine::Log;

namespace {
// Temporary files of writes that a crash or kill cut short.
void RemoveStaleTemporaries(const std::string& savePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(savePath);
    const std::string prefix = target.filename().string() + ".tmp";
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
    }
}
}  // namespace

std::string InitializationController::SaveFilePath() {
    return engine::Files::PersistentDataPath() + "/SaveData.dat";
}

void InitializationController::Start() {
    StartCoroutine(&InitializationController::Initialize);
}

engine::Routine InitializationController::Initialize() {
    cloudData.reset();
    co_await engine::WaitSeconds{1};
    auto handler = [] {
        auto* c = GlobalGameController::control.get();
        return c ? c->gPGHandler.get() : nullptr;
    };
    // A first scene without a handler has no cloud: the local file decides.
    co_await engine::WaitUntil{[&] { return !handler() || handler()->initialized; }};
    if (GPGHandler* h = handler()) {
        h->receiver = this;
        h->TryLoadFromCloud();
    } else {
        Log::Warning("No games-service handler: the local save decides");
        ReceiveCloudData(std::nullopt);
    }
    co_await engine::WaitUntil{[this] { return cloudDataReady; }};
    ContinueLoadGame(cloudData);
}

void InitializationController::ReceiveCloudData(std::optional<Bytes> data) {
    cloudData = std::move(data);
    cloudDataReady = true;
}

std::optional<SaveData> InitializationController::ReadCopy(std::span<const uint8_t> bytes,
                                                           bool legacy) {
    std::string why;
    if (legacy) {
        auto plain = engine::serial::DecryptLegacy(bytes, engine::serial::LegacySaveKey::Load());
        if (!plain.ok()) {
            Log::Info(std::string("Cannot decrypt save data: ") +
                      engine::serial::ToString(plain.error));
            return std::nullopt;
        }
        auto data = SaveData::FromBytes(plain.plain, &why);
        if (!data) Log::Info("Cannot read save data: " + why);
        return data;
    }
    auto data = SaveData::FromBytes(bytes, &why);
    if (!data) Log::Info("Cannot read save data: " + why);
    return data;
}

bool InitializationController::Valid(const std::optional<SaveData>& copy) {
    // A non-finite play time is a damaged copy, and would win every later comparison.
    return copy && std::isfinite(copy->totalTimePlayed) && copy->totalTimePlayed > 0;
}

void InitializationController::ContinueLoadGame(const std::optional<Bytes>& cloudCopy) {
    GlobalGameController* control = GlobalGameController::control.get();
    if (!control) {
        Log::Error("No game-state record to load the save into");
        return;
    }
    const bool legacy = engine::Settings::GetInt("Pre103SaveSystem", 0) == 1;

    std::optional<SaveData> cloud;
    if (cloudCopy && !cloudCopy->empty()) {
        Log::Info("Reading cloud data");
        if (legacy) Log::Info("Decrypting cloud data");
        cloud = ReadCopy(*cloudCopy, legacy);
        if (!Valid(cloud)) cloud.reset();
    }

    std::optional<SaveData> local;
    const std::string path = SaveFilePath();
    RemoveStaleTemporaries(path);
    if (engine::Files::Exists(path)) {
        Log::Info("Reading local data");
        auto bytes = engine::Files::ReadFile(path);
        if (bytes && !bytes->empty()) {
            if (legacy) Log::Info("Decrypting local data");
            local = ReadCopy(
                std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), legacy);
            if (!Valid(local)) local.reset();
        }
    }

    if (!cloud && !local) {
        control->FailedLoadingSaveData();
        return;
    }
    Log::Info("Comparing local and cloud save data");
    if (cloud && (!local || cloud->totalTimePlayed > local->totalTimePlayed)) {
        control->AssignLoadedValues(*cloud, true);
        return;
    }
    if (cloud && local->deviceId != control->deviceId) {
        // Defaults here would be uploaded over the player's cloud progress by the next save.
        Log::Info("Local save data is from another device; using cloud data");
        control->AssignLoadedValues(*cloud, true);
        return;
    }
    control->AssignLoadedValues(*local, false);
}

}  // namespace velkor
