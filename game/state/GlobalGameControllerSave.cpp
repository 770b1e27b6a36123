// The save routine and the copying of a loaded record into the game state.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/state/CloudSave.h"
#include "game/state/CompletedQuests.h"
#include "game/state/GlobalGameController.h"
#include "game/state/InitializationController.h"
#include "game/state/SaveData.h"
#include "game/state/SaveWriter.h"
#include "game/state/SkinService.h"

namespace velkor {

using engine::Log;

// A set saveWriter handles the whole save and nothing here waits for it. Without one, the request
// becomes a coroutine that may finish many frames later.
void GlobalGameController::SaveGame(bool forceCloud) {
    if (saveWriter) {
        saveWriter->Save(*this, forceCloud);
        return;
    }
    StartCoroutine(&GlobalGameController::SaveGameCo, forceCloud);
}

// A request made during a save or before the load has ended is not dropped: its coroutine tests
// both flags again each frame. Nothing suspends between the end of that wait and setting saveBusy,
// so two waiting requests cannot both go through on the same test. SaveGameContinue clears
// saveBusy again on both of its branches.
engine::Routine GlobalGameController::SaveGameCo(bool forceCloud) {
    // The loaded state is written, never the one from before the load.
    while (saveBusy || !fullyInitialized) co_await engine::NextFrame{};
    saveBusy = true;
    SaveGameContinue(forceCloud);
}

// The member list is expanded with a macro chosen by each entry's mapping. A Same entry becomes a
// plain copy between equal names, while a Special entry expands to nothing and has to be assigned
// by hand below. A new Special member therefore needs a line here and another in
// AssignLoadedValues, or it is silently left out of the save.
SaveData GlobalGameController::BuildSaveData() {
    SaveData data;
#define VELKOR_COPY_OUT_Same(name) data.name = name;
#define VELKOR_COPY_OUT_Special(name)
#define VELKOR_COPY_OUT(kind, name, optional, mapping) VELKOR_COPY_OUT_##mapping(name)
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_COPY_OUT)
#undef VELKOR_COPY_OUT
#undef VELKOR_COPY_OUT_Special
#undef VELKOR_COPY_OUT_Same

    data.deviceId = deviceId;
    data.eventOnLastLaunch = currentEvent;
    data.lifetimeScore = 0;  // the older float form; the whole value travels in newLifetimeScore
    data.newLifetimeScore = lifetimeScore;
    data.questData = questData;
    // With a quest service the count is worked out anew for each save; without one, the number
    // already held is written back.
    data.questsDone = questService ? questService->CompletedQuestCount(questsDone) : questsDone;
    data.skinData = skinData;
    SkinService* skins = SkinService::current.get();
    // Both tests are needed. Until FinishLoadingSkins has handed over the saved ids, a catalogue
    // that exists may still hold other choices, and saving those would replace the player's own.
    if (skinsSetUp && skins) {
        data.currentPlayerSkinId = skins->currentPlayerSkinId();
        data.currentDogSkinId = skins->currentDogSkinId();
        data.lastUsedPlayerSkinId = skins->lastUsedPlayerSkinId();
        data.lastUsedDogSkinId = skins->lastUsedDogSkinId();
    } else {
        // Without the catalogue the choices cannot have changed: what was loaded goes back.
        data.currentPlayerSkinId = loadedSkinChoice.currentPlayerSkinId;
        data.currentDogSkinId = loadedSkinChoice.currentDogSkinId;
        data.lastUsedPlayerSkinId = loadedSkinChoice.lastUsedPlayerSkinId;
        data.lastUsedDogSkinId = loadedSkinChoice.lastUsedDogSkinId;
    }
    data.darorevizavHighScores = darorevizavHighScores;
    return data;
}

// Play time grows by the stretch since the last save: with 100 seconds stored, a last stamp of 40
// and a present time of 65, the new total is 125.
void GlobalGameController::SaveGameContinue(bool forceCloud) {
    const float now = engine::Time::realtimeSinceStartup();
    totalTimePlayed += now - lastSaveTimeStamp;
    SaveData data = BuildSaveData();
    data.totalTimePlayed = totalTimePlayed;

    std::vector<uint8_t> bytes = data.ToBytes();
    // An empty result touches neither the file nor the cloud; only the play time and the time
    // stamp move on.
    if (!bytes.empty()) {
        const std::string path = InitializationController::SaveFilePath();
        InitializationController* loader = initializationController.get();
        // A copy the load could not take stays on disk, beside the new one.
        const bool mayWrite = !loader || loader->BeforeLocalWrite();
        // A temporary file renamed over the old one: a crash leaves the old save or the new one.
        const bool written =
            mayWrite &&
            engine::Files::WriteFileAtomic(
                path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The upload is tried even when the local write failed or was refused. It comes after the
        // write because the bytes are moved away here.
        SaveGameToCloud(std::move(bytes), forceCloud);
        saveBusy = false;
        if (written) {
            // The legacy mark goes only once a legacy copy was really read and the plain file
            // is on disk: an unread one may still be brought back once its key is given.
            if (loader && loader->legacyCopyRead()) engine::Settings::DeleteKey("Pre103SaveSystem");
            engine::Settings::Save();
        } else {
            Log::Warning("Save file not written: " + path);
        }
    } else {
        saveBusy = false;
    }
    // The stamp moves only now because SaveGameToCloud measures its gap from the previous one. It
    // moves after a failed write too, since totalTimePlayed already includes this stretch and
    // would otherwise count it twice.
    lastSaveTimeStamp = now;
}

void GlobalGameController::SaveGameToCloud(std::vector<uint8_t> saveData, bool force) {
    const float sincePrevious = engine::Time::realtimeSinceStartup() - lastSaveTimeStamp;
    // The gap runs from the previous save, whether or not that one was uploaded, and must be
    // exceeded: if the minimum were 60, a gap of exactly 60 would not upload unless forced.
    if (force || sincePrevious > cloudSaveMinWaitTime) {
        Log::Info("Saving to cloud");
        InitializationController* loader = initializationController.get();
        CloudSave* handler = cloudSave.get();
        if (!handler)
            Log::Info("No games-service handler: cloud copy not written");
        else if (loader && !loader->BeforeCloudUpload())
            Log::Warning("Cloud copy not written: the one it would replace could not be kept");
        else
            handler->SaveToCloud(std::move(saveData));
    }
    saveBusy = false;
}

// A cloud record is accepted from any device, a local one only when its device id matches. A
// refused record changes no value: the check comes before the first copy.
void GlobalGameController::AssignLoadedValues(const SaveData& data, bool fromCloud) {
    Log::Info(fromCloud ? "Assigning values from cloud data" : "Assigning values from local data");
    if (!fromCloud && data.deviceId != deviceId) {
        Log::Info("Error assigning values, switch to defaults");
        FailedLoadingSaveData();
        return;
    }
// This mirrors the expansion in BuildSaveData: Same entries are copied back by name, Special ones
// by the lines that follow.
#define VELKOR_COPY_IN_Same(name) name = data.name;
#define VELKOR_COPY_IN_Special(name)
#define VELKOR_COPY_IN(kind, name, optional, mapping) VELKOR_COPY_IN_##mapping(name)
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_COPY_IN)
#undef VELKOR_COPY_IN
#undef VELKOR_COPY_IN_Special
#undef VELKOR_COPY_IN_Same
    eventOnLastLaunch = data.eventOnLastLaunch;
    // A record with only the older form, say lifetimeScore 1234.0 and newLifetimeScore 0, loads as
    // 1234. A real score of zero still loads as 0, because BuildSaveData writes 0 in both.
    lifetimeScore = data.newLifetimeScore != 0 ? data.newLifetimeScore
                                               : engine::RoundToInt64(data.lifetimeScore);

    questData = data.questData;
    questDataLoaded = true;
    questsDone = data.questsDone;

    ContinueLoadingSkinsInStart(data);

    darorevizavHighScores = data.darorevizavHighScores;
    // The save is outside input: the table keeps its first ten rows at most.
    if (darorevizavHighScores.size() > 10) darorevizavHighScores.resize(10);
    for (auto& row : darorevizavHighScores)
        if (row) row->caretLoc = -1;  // no row is being edited
    if (!darorevizavHighScores.empty()) darorevizavHighscoresLoadedOK = true;
    Log::Info("Save values assigned");
}

void GlobalGameController::ContinueLoadingSkinsInStart(const SaveData& data) {
    skinData = data.skinData;
    skinDataLoaded = true;
    // The choices are kept here as well as passed to the coroutine, so that BuildSaveData can
    // write them back when there is no catalogue to ask.
    loadedSkinChoice = {data.currentPlayerSkinId, data.currentDogSkinId, data.lastUsedPlayerSkinId,
                        data.lastUsedDogSkinId};
    StartCoroutine(&GlobalGameController::FinishLoadingSkins, loadedSkinChoice);
}

// The wait lasts only while a catalogue exists and is not yet half initialized. A missing one ends
// it at once, so the load cannot hang, and the pointer is fetched again afterwards because it may
// have changed meanwhile.
engine::Routine GlobalGameController::FinishLoadingSkins(SavedSkinChoice choice) {
    co_await engine::WaitWhile{[] {
        SkinService* skins = SkinService::current.get();
        return skins && !skins->skinsHalfInitialized();
    }};
    if (SkinService* skins = SkinService::current.get()) {
        skins->SetPlayerSkinById(choice.currentPlayerSkinId);
        skins->SetDogSkinById(choice.currentDogSkinId);
        skins->SetLastUsedPlayerSkinById(choice.lastUsedPlayerSkinId);
        skins->SetLastUsedDogSkinById(choice.lastUsedDogSkinId);
    } else {
        Log::Info("No skin catalogue: saved skin choices not applied");
    }
    saveBusy = false;
    skinsSetUp = true;
    // This releases the saves waiting in SaveGameCo, so it comes after the skin choices have been
    // applied.
    fullyInitialized = true;
}

// Only the readiness flags change; the fields keep the values they already have. Waiting saves may
// then run and will write those values.
void GlobalGameController::FailedLoadingSaveData() {
    skinDataLoaded = true;
    skinsSetUp = true;
    questDataLoaded = true;
    fullyInitialized = true;
    Log::Info("Default values for save data assigned");
}

}  // namespace velkor
