/*
 * Chooses between a cloud copy and a local file at launch and passes the one with more play time
 * to GlobalGameController. Initialize waits until ReceiveCloudData has delivered an answer, then
 * ContinueLoadGame reads both copies through ReadCopy and checks them with Valid. Unusable copies
 * are noted in keepLocal_ and keepCloud_; the save routine later calls BeforeLocalWrite and
 * BeforeCloudUpload, which put them aside before they are replaced.
 */
#include "game/state/InitializationController.h"

#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/serial/LegacyCipher.h"
#include "game/state/CloudSave.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

using engine::Log;

std::string InitializationController::SaveFilePath() {
    return engine::Files::PersistentDataPath() + "/SaveData.dat";
}

std::string InitializationController::CloudAsidePath() {
    return engine::Files::PersistentDataPath() + "/GPG_SaveData";
}

void InitializationController::Start() {
    // Before anything of this launch writes there: what killed writers left goes now.
    engine::Files::RemoveLeftoverTemporaries(engine::Files::PersistentDataPath());
    StartCoroutine(&InitializationController::Initialize);
}

engine::Routine InitializationController::Initialize() {
    cloudData.reset();
    co_await engine::WaitSeconds{1};
    // The handler is looked up anew at each use, because it may appear or go away while this
    // coroutine is suspended.
    auto handler = [] { return RecordRef(&GlobalGameController::cloudSave); };
    // A first scene without a handler has no cloud: the local file decides.
    co_await engine::WaitUntil{[&] { return !handler() || handler()->cloudReady(); }};
    if (CloudSave* h = handler()) {
        h->TryLoadFromCloud(engine::Ref<CloudDataReceiver>(this));
    } else {
        Log::Warning("No games-service handler: the local save decides");
        // Delivering an empty answer by hand raises cloudDataReady, without which the wait below
        // would never end.
        ReceiveCloudData(std::nullopt);
    }
    co_await engine::WaitUntil{[this] { return cloudDataReady; }};
    ContinueLoadGame(cloudData);
}

// No value means there is no cloud copy, which is an answer too: the flag, not the data, is what
// ends the wait in Initialize.
void InitializationController::ReceiveCloudData(std::optional<Bytes> data) {
    cloudData = std::move(data);
    cloudDataReady = true;
}

// In legacy mode a failure to decrypt or to parse falls through to a plain read. If that succeeds,
// why still holds the legacy failure, so callers must test data rather than why. If both fail, why
// joins the two reasons.
InitializationController::ReadResult InitializationController::ReadCopy(
    std::span<const uint8_t> bytes, bool legacy) {
    ReadResult result;
    if (legacy) {
        auto plain = engine::serial::DecryptLegacy(bytes, engine::serial::LegacySaveKey::Load());
        if (plain.ok()) {
            result.data = SaveData::FromBytes(plain.plain, &result.why);
            if (result.data) {
                result.decrypted = true;
                return result;
            }
            result.why = "decrypted, but " + result.why;
        } else {
            result.why = std::string("cannot decrypt: ") + engine::serial::ToString(plain.error);
        }
        Log::Info("Save data is not in the legacy format (" + result.why + "); reading it plain");
    }
    std::string why;
    result.data = SaveData::FromBytes(bytes, &why);
    if (!result.data) {
        result.why = legacy ? result.why + "; as plain: " + why : why;
        Log::Info("Cannot read save data: " + result.why);
    }
    return result;
}

bool InitializationController::Valid(const std::optional<SaveData>& copy) {
    // A non-finite play time is a damaged copy, and would win every later comparison.
    return copy && std::isfinite(copy->totalTimePlayed) && copy->totalTimePlayed > 0;
}

// There are three outcomes: no file gives nothing and leaves no note, an unusable one gives
// nothing but is marked for keeping, and a valid one is returned.
std::optional<SaveData> InitializationController::ReadLocal(bool legacy) {
    const std::string path = SaveFilePath();
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link is not mistaken for a
    // missing file. A failed query does not throw; unless it reports not found, its type is not
    // regular and the path is marked for keeping.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    Log::Info("Reading local data");
    auto keep = [&](std::string why) -> std::optional<SaveData> {
        keepLocal_ = true;
        keepLocalWhy_ = "The local save " + path + " " + why;
        return std::nullopt;
    };
    if (status.type() != std::filesystem::file_type::regular) return keep("is not a file");
    auto bytes = engine::Files::ReadFile(path);
    if (!bytes) return keep("cannot be opened");
    // An empty file counts as no file; kept aside all the same, as it is not ours to drop.
    if (bytes->empty()) return keep("is empty");
    if (legacy) Log::Info("Decrypting local data");
    ReadResult read =
        ReadCopy(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), legacy);
    if (!read.data) return keep("could not be read (" + read.why + ")");
    if (!Valid(read.data)) return keep("has no valid play time");
    // The flag may already be set by the cloud copy, so it is added to rather than overwritten,
    // and only after the play time has passed.
    legacyCopyRead_ = legacyCopyRead_ || read.decrypted;
    return read.data;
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
        ReadResult read = ReadCopy(*cloudCopy, legacy);
        if (Valid(read.data)) {
            cloud = std::move(read.data);
            legacyCopyRead_ = legacyCopyRead_ || read.decrypted;
        } else {
            // The raw bytes are held in memory until the first upload needs them. An empty cloud
            // copy never gets here and counts as none.
            keepCloud_ = *cloudCopy;
            keepCloudWhy_ = read.data ? "The cloud save has no valid play time"
                                      : "The cloud save could not be read (" + read.why + ")";
        }
    }

    // The local file is read even when the cloud copy is good, so that an unusable one is still
    // noted before a save replaces it.
    std::optional<SaveData> local = ReadLocal(legacy);

    if (!cloud && !local) {
        control->FailedLoadingSaveData();
        return;
    }
    Log::Info("Comparing local and cloud save data");
    // A tie goes to the local copy: with 500 on both sides local is used, with 501 in the cloud
    // the cloud is.
    if (cloud && (!local || cloud->totalTimePlayed > local->totalTimePlayed)) {
        control->AssignLoadedValues(*cloud, true);
        return;
    }
    // A local copy must exist at this point, since both cases without one have returned above.
    if (local->deviceId != control->deviceId) {
        keepLocal_ = true;
        keepLocalWhy_ = "The local save " + SaveFilePath() + " was written on another device";
        if (cloud) {
            // Defaults here would be uploaded over the player's cloud progress by the next save.
            Log::Info("Local save data is from another device; using cloud data");
            control->AssignLoadedValues(*cloud, true);
            return;
        }
    }
    // A copy from another device also arrives here when there is no cloud copy. AssignLoadedValues
    // then switches to defaults, and the file is already marked for keeping.
    control->AssignLoadedValues(*local, false);
}

bool InitializationController::BeforeLocalWrite() {
    if (!keepLocal_) return true;
    const std::string path = SaveFilePath();
    std::error_code ec;
    const bool gone =
        std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
    // On failure the mark stays set, so the next save tries again and the file remains untouched
    // until then. After a success, later saves skip this step.
    if (!gone && engine::Files::KeepAside(path, keepLocalWhy_).empty()) return false;
    keepLocal_ = false;
    return true;
}

// This works like BeforeLocalWrite, except that the copy comes from memory; it is released only
// once it has been stored.
bool InitializationController::BeforeCloudUpload() {
    if (!keepCloud_) return true;
    const std::string_view bytes(reinterpret_cast<const char*>(keepCloud_->data()),
                                 keepCloud_->size());
    if (engine::Files::KeepAsideBytes(CloudAsidePath(), bytes, keepCloudWhy_).empty()) return false;
    keepCloud_.reset();
    return true;
}

}  // namespace velkor
