/*
 * Signs the player in and moves the save to and from the cloud, with each start-up step racing a
 * timer. TryLoadFromCloud reads at once when signed in and otherwise signs in first; answers,
 * failures and the timer all end in PassToLoader, which forwards the first result and records
 * whether the read was lost. SaveToCloud checks that record, so after a failed read nothing is
 * uploaded.
 */
#include "game/services/GPGHandler.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/serial/Utf8.h"

namespace velkor {

using engine::Log;
using engine::SavedGameMetadata;
using engine::SavedGameStatus;

void GPGHandler::Start() {
    engine::Games().Activate(true, true);
    // Started before the request, so that an answer arriving at once finds the timer to stop.
    StartCoroutine(&GPGHandler::SignInTimeout);
    SignInThen(true, false);
}

engine::Routine GPGHandler::SignInTimeout() {
    // The start-up load waits for the first attempt: a platform that never answers must not
    // hold it, whatever its own time-out.
    co_await engine::WaitRealtime{kSignInTimeout};
    if (initialized) co_return;
    Log::Info("GPG sign in got no answer in time");
    Log::Info("GPG sign in failed");
    // cloudReady() returns this flag, so code waiting on it goes on after a failure too. A later
    // answer still runs the callback in SignInThen.
    initialized = true;
}

// loadAfter carries a pending cloud load across the sign-in. With it set, success starts the read
// and failure still gives the loader an answer, so the loader need not wait for the timer.
void GPGHandler::SignInThen(bool silent, bool loadAfter) {
    // Answers may come after this component is gone; the Ref notices.
    engine::Ref<GPGHandler> self(this);
    engine::Games().Authenticate(silent, [self, loadAfter](bool success) {
        GPGHandler* h = self.get();
        if (!h) return;
        h->initialized = true;
        h->StopCoroutine(&GPGHandler::SignInTimeout);
        if (success) {
            Log::Info("GPG sign in successful");
            if (loadAfter) h->LoadFromCloud();
        } else {
            Log::Info("GPG sign in failed");
            if (loadAfter) {
                Log::Info("Not authenticated: can't load game progress from cloud!");
                // Unread is unread: a later sign-in from the hub must not upload over it.
                h->PassToLoader(std::nullopt, true);
            }
        }
    });
}

void GPGHandler::SignIn() {
    if (isAuthenticated()) return;
    // No load follows a sign-in made here; the start-up read is left as it was.
    SignInThen(false, false);
}

void GPGHandler::SignOut() {
    engine::Games().SignOut();
}

bool GPGHandler::isAuthenticated() const {
    return engine::Games().IsAuthenticated();
}

std::string GPGHandler::GetLogin() const {
    return engine::serial::ToUpperUtf8(engine::Games().UserName());
}

void GPGHandler::OpenLeaderboards() {
    if (isAuthenticated()) engine::Games().ShowLeaderboardsUI();
}

void GPGHandler::OpenAchievements() {
    if (isAuthenticated()) engine::Games().ShowAchievementsUI();
}

// cloudDataPassedOnce stays set after the first answer, so a repeated call reads again but its
// result is not delivered.
void GPGHandler::TryLoadFromCloud() {
    Log::Info("Attempting to load game data from cloud");
    StartCoroutine(&GPGHandler::LoadingTimeout);
    if (isAuthenticated()) {
        LoadFromCloud();
        return;
    }
    Log::Info("Attempting to authenticate");
    SignInThen(false, true);
}

engine::Routine GPGHandler::LoadingTimeout() {
    co_await engine::WaitRealtime{kLoadTimeout};
    if (!cloudDataPassedOnce) Log::Info("Cloud load timed out");
    // Something was still on its way to the cloud: what it would have brought stays unseen.
    PassToLoader(std::nullopt, true);
}

void GPGHandler::LoadFromCloud() {
    Log::Info("Loading game progress from the cloud.");
    engine::Ref<GPGHandler> self(this);
    // The load's own callbacks: a save opened meanwhile has callbacks of its own.
    engine::Games().OpenSavedGame(
        m_saveName, [self](SavedGameStatus status, SavedGameMetadata meta) {
            if (!self) return;
            if (status != SavedGameStatus::Success) {
                Log::Warning(std::string("Error opening game: ") + engine::StatusName(status));
                self->PassToLoader(std::nullopt, true);
                return;
            }
            // Opening and reading are separate requests, and the component can vanish during
            // either, so each callback tests self again.
            engine::Games().ReadSavedGame(meta, [self](SavedGameStatus read, Bytes bytes) {
                if (!self) return;
                if (read != SavedGameStatus::Success) {
                    Log::Warning(std::string("Error reading game: ") + engine::StatusName(read));
                    self->PassToLoader(std::nullopt, true);
                    return;
                }
                Log::Info(std::string("SaveGameLoaded, success=") + engine::StatusName(read));
                // An empty saved game is no copy, and a completed read.
                if (bytes.empty())
                    self->PassToLoader(std::nullopt, false);
                else
                    self->PassToLoader(std::move(bytes), false);
            });
        });
}

void GPGHandler::PassToLoader(std::optional<Bytes> data, bool readLost) {
    // If the timer gives up at 6 s and the copy arrives at 8 s, the copy is dropped and
    // cloudReadLost_ stays true, which keeps uploads off for the rest of the launch.
    if (cloudDataPassedOnce) {
        if (!readLost) Log::Info("Cloud answer came after the time-out and is dropped");
        return;
    }
    // Set before the receiver is called, so a second answer triggered from there is already
    // refused.
    cloudDataPassedOnce = true;
    // Missing data alone does not say why it is missing: an empty saved game also passes nullopt,
    // but with readLost false, and uploads stay possible.
    cloudReadLost_ = readLost;
    StopCoroutine(&GPGHandler::LoadingTimeout);
    if (readLost) Log::Warning("Cloud copy not read: no cloud uploads in this launch");
    CloudDataReceiver* r = receiver.get();
    // The answer counts as given even when no receiver is found; it is not kept for one that
    // appears later.
    if (!r) r = engine::FindObjectOfType<CloudDataReceiver>();
    if (!r) {
        Log::Warning("No start-up loader to take the cloud copy");
        return;
    }
    r->ReceiveCloudData(std::move(data));
}

void GPGHandler::SaveToCloud(Bytes bytes) {
    if (!isAuthenticated()) {
        Log::Info("Not authenticated: Cloud saving not available!");
        return;
    }
    if (cloudReadLost_) {
        Log::Info("Cloud copy was not read at start-up: not uploading");
        return;
    }
    Log::Info(std::string("Saving progress to the cloud... filename: ") + m_saveName);
    // The callback owns the bytes and captures no handler, so the upload can finish after this
    // component is gone. It is mutable because the bytes are moved on into the commit.
    engine::Games().OpenSavedGame(
        m_saveName,
        [bytes = std::move(bytes)](SavedGameStatus status, SavedGameMetadata meta) mutable {
            if (status != SavedGameStatus::Success) {
                Log::Warning(std::string("Error opening game: ") + engine::StatusName(status));
                return;
            }
            engine::Games().CommitSavedGame(
                meta, std::move(bytes), [](SavedGameStatus done, SavedGameMetadata written) {
                    if (done == SavedGameStatus::Success)
                        Log::Info("Game " + written.description + " written");
                    else
                        Log::Warning(std::string("Error saving game: ") + engine::StatusName(done));
                });
        });
}

}  // namespace velkor
