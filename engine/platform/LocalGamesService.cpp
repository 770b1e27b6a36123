/*
 * Plays the part of an online games service using files in one folder, and can imitate slow or
 * failing replies. A request that takes a callback does not answer inside the call: it queues a
 * closure in pending_ with a due time, and PollInput runs closures from the front while they are
 * due, so the file work happens then. A saved game is opened first, and the metadata that gives is
 * passed on to read or commit it. Each one is a .bin with its bytes and a .json with its metadata
 * under saves/. signedIn_ holds the present state, while wantsSignedIn_ is the wish kept in the
 * profile.
 */
#include "engine/platform/LocalGamesService.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {
// The file's JSON, or `fallback` when it is missing, unreadable or of another kind (logged).
nlohmann::json ReadJson(const std::string& path, nlohmann::json fallback) {
    auto doc = ReadJsonFile(path);
    if (!doc) return fallback;
    // The fallback serves as both the default and the expected type: with an object as fallback, a
    // file holding an array is refused.
    if (doc->type() != fallback.type()) {
        Log::Warning("Games service file " + path + " is not a JSON " + fallback.type_name() +
                     "; using an empty one");
        return fallback;
    }
    return std::move(*doc);
}
bool WriteJson(const std::string& path, const nlohmann::json& doc) {
    // With the replace handler, text that is not valid UTF-8 is written with replacement
    // characters, where the default handler would throw.
    return Files::WriteFileAtomic(
        path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}
}  // namespace

const char* StatusName(SavedGameStatus s) {
    switch (s) {
        case SavedGameStatus::Success:
            return "Success";
        case SavedGameStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameStatus::InternalError:
            return "InternalError";
        case SavedGameStatus::BadInputError:
            return "BadInputError";
    }
    return "InternalError";
}

LocalGamesService::LocalGamesService() {
    const char* dir = std::getenv("VELKOR_GAMES_SERVICE_DIR");
    // A variable that is set but empty counts as unset.
    SetFolder(dir && *dir ? std::string(dir) : Files::PersistentDataPath() + "/games-service");
}

void LocalGamesService::SetFolder(const std::string& folder) {
    folder_ = folder;
    // Both folders are swept because files are written through temporaries in both, and this
    // happens before anything here writes to them. Queued answers build their paths from folder_
    // when they run, so ones still waiting when the folder changes use the new one.
    Files::EnsureDirectory(folder_ + "/saves");
    Files::RemoveLeftoverTemporaries(folder_);
    Files::RemoveLeftoverTemporaries(folder_ + "/saves");
    LoadProfile();
}

LocalGamesService::Profile LocalGamesService::ProfileFrom(const nlohmann::json& doc,
                                                          std::string defaultUser,
                                                          const std::string& where) {
    // Each member falls back by itself, so a bad userName does not lose a good signedIn.
    JsonFields fields(doc, where);
    Profile p;
    p.userName = fields.String("userName", std::move(defaultUser));
    p.signedIn = fields.Bool("signedIn", true);
    return p;
}

SavedGameMetadata LocalGamesService::MetadataFrom(const nlohmann::json& doc,
                                                  const std::string& name,
                                                  const std::string& where) {
    JsonFields fields(doc, where);
    // The name is the one asked for, not one read from the file, and isOpen is set because this
    // metadata is the result of an open.
    SavedGameMetadata m{name, fields.String("description", std::string()),
                        fields.Number("totalTimePlayedSeconds", 0.0), true};
    return m;
}

std::vector<std::string> LocalGamesService::AchievementsFrom(const nlohmann::json& doc,
                                                             const std::string& where) {
    std::vector<std::string> out;
    if (!doc.is_array()) return out;
    for (const auto& v : doc) {
        if (v.is_string())
            out.push_back(v.get<std::string>());
        else
            Log::Warning(where + ": an entry that is no achievement id is left out");
    }
    return out;
}

std::map<std::string, int64_t> LocalGamesService::ScoresFrom(const nlohmann::json& doc,
                                                             const std::string& where) {
    std::map<std::string, int64_t> out;
    if (!doc.is_object()) return out;
    JsonFields fields(doc, where);
    // Reading each key again through fields checks its type and range. A score that is not a whole
    // number, or does not fit int64_t, is logged and left out, and the others are kept.
    for (const auto& item : doc.items())
        if (auto v = fields.TryInt(item.key())) out[item.key()] = *v;
    return out;
}

void LocalGamesService::LoadProfile() {
    const std::string path = folder_ + "/profile.json";
    const char* user = std::getenv("USER");
    std::string defaultUser = user && *user ? user : "player";
    Profile p{defaultUser, true};
    // Tested first so that a first run, with no profile yet, does not log each member as missing.
    if (Files::Exists(path))
        p = ProfileFrom(ReadJson(path, nlohmann::json::object()), defaultUser, path);
    userName_ = std::move(p.userName);
    wantsSignedIn_ = p.signedIn;
    // Loading a profile signs nobody in; that waits for Authenticate to succeed, even when the
    // profile says signed in.
    signedIn_ = false;
}

void LocalGamesService::SaveProfile() const {
    WriteJson(folder_ + "/profile.json", {{"userName", userName_}, {"signedIn", wantsSignedIn_}});
}

double LocalGamesService::Now() const {
    // With no Runtime the time stays at 0: answers without a delay still come due, delayed ones do
    // not.
    return Runtime::CurrentOrNull() ? Time::realtimeSinceStartup() : 0.0;
}

bool LocalGamesService::ValidName(const std::string& name) {
    // The name becomes part of a file path, so slashes and dots are kept out and the file stays
    // inside saves/.
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

void LocalGamesService::Answer(Behaviour b, std::function<void()> answer,
                               std::function<void()> failure) {
    double now = Now();
    switch (b) {
        case Behaviour::Normal:
            pending_.push_back({now, std::move(answer)});
            break;
        case Behaviour::Fail:
            pending_.push_back({now, std::move(failure)});
            break;
        case Behaviour::Late:
            // A late answer succeeds only if it beats the timeout. With lateSeconds_ 3 and
            // platformTimeout_ 10 it succeeds after 3 seconds; with lateSeconds_ 12 the failure
            // comes after 10, and the success closure is dropped unrun, so it writes nothing.
            if (lateSeconds_ <= platformTimeout_)
                pending_.push_back({now + lateSeconds_, std::move(answer)});
            else
                pending_.push_back({now + platformTimeout_, std::move(failure)});
            break;
        case Behaviour::Never:
            // The caller still hears back: the failure arrives once the timeout has passed.
            pending_.push_back({now + platformTimeout_, std::move(failure)});
            break;
    }
    // PollInput looks only at the front, so the earliest due must come first. The sort is stable
    // so that requests due at the same moment are answered in the order they were made.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b2) { return a.due < b2.due; });
}

void LocalGamesService::PollInput() {
    double now = Now();
    while (!pending_.empty() && pending_.front().due <= now) {
        // Taken out of the queue before it is called, because a callback may make another request,
        // which adds to pending_ and may re-sort it.
        auto answer = std::move(pending_.front().answer);
        pending_.pop_front();
        Runtime::Guard("a games-service callback", answer);
    }
}

void LocalGamesService::Activate(bool, bool debugLog) {
    if (debugLog) Log::Info("Local games service active in " + folder_);
}

void LocalGamesService::Authenticate(bool silent, std::function<void(bool)> done) {
    // The wish is read when the answer runs, so signing out while a silent attempt waits makes
    // that attempt fail. An attempt that is not silent succeeds regardless and sets the wish
    // again.
    auto succeed = [this, done, silent] {
        // A silent attempt only restores a sign-in the player has not ended.
        bool ok = !silent || wantsSignedIn_;
        if (ok) {
            signedIn_ = true;
            wantsSignedIn_ = true;
            SaveProfile();
        }
        if (done) done(ok);
    };
    auto fail = [done] {
        if (done) done(false);
    };
    // Sign-in has a behaviour of its own, so it can fail while saved games work, or the other way
    // round.
    Answer(signInBehaviour_, succeed, fail);
}

void LocalGamesService::SignOut() {
    signedIn_ = false;
    wantsSignedIn_ = false;
    SaveProfile();
}

void LocalGamesService::ShowAchievementsUI() {
    // No screen is drawn here; a call while signed in is only counted.
    if (signedIn_) ++achievementsShown_;
}
void LocalGamesService::ShowLeaderboardsUI() {
    if (signedIn_) ++leaderboardsShown_;
}

void LocalGamesService::OpenSavedGame(
    const std::string& name, std::function<void(SavedGameStatus, SavedGameMetadata)> done) {
    auto fail = [done, name] { done(SavedGameStatus::TimeoutError, SavedGameMetadata{name}); };
    // Sign-in is tested before the name, so a signed-out caller gets AuthenticationError even for
    // a bad name. Both refusals skip Answer, so behaviour_ does not change them, yet they still
    // arrive as callbacks and not inside this call.
    if (!signedIn_) {
        pending_.push_back(
            {Now(), [done, name] { done(SavedGameStatus::AuthenticationError, {name}); }});
        return;
    }
    if (!ValidName(name)) {
        pending_.push_back({Now(), [done, name] { done(SavedGameStatus::BadInputError, {name}); }});
        return;
    }
    Answer(
        behaviour_,
        [this, done, name] {
            // The metadata is read when the answer runs, so a commit answered earlier is already
            // visible. Opening writes no file.
            const std::string path = folder_ + "/saves/" + name + ".json";
            // A saved game that was never written has no metadata yet.
            SavedGameMetadata m{name, "", 0.0, true};
            if (Files::Exists(path))
                m = MetadataFrom(ReadJson(path, nlohmann::json::object()), name, path);
            done(SavedGameStatus::Success, m);
        },
        fail);
}

void LocalGamesService::ReadSavedGame(const SavedGameMetadata& game,
                                      std::function<void(SavedGameStatus, Bytes)> done) {
    std::string name = game.name;
    // isOpen shows that OpenSavedGame came first, which is where sign-in is tested.
    if (!game.isOpen || !ValidName(name)) {
        pending_.push_back({Now(), [done] { done(SavedGameStatus::BadInputError, {}); }});
        return;
    }
    Answer(
        behaviour_,
        [this, done, name] {
            auto text = Files::ReadFile(folder_ + "/saves/" + name + ".bin");
            // A saved game that was never written reads as empty, as the service's do.
            Bytes bytes = text ? Bytes(text->begin(), text->end()) : Bytes{};
            done(SavedGameStatus::Success, std::move(bytes));
        },
        [done] { done(SavedGameStatus::TimeoutError, {}); });
}

void LocalGamesService::CommitSavedGame(
    const SavedGameMetadata& game, Bytes bytes,
    std::function<void(SavedGameStatus, SavedGameMetadata)> done) {
    SavedGameMetadata m = game;
    if (!game.isOpen || !ValidName(game.name)) {
        pending_.push_back({Now(), [done, m] { done(SavedGameStatus::BadInputError, m); }});
        return;
    }
    // The closure owns the bytes and a copy of the metadata, so the caller's own may be gone by
    // the time it runs.
    Answer(
        behaviour_,
        [this, done, m, bytes = std::move(bytes)] {
            std::string base = folder_ + "/saves/" + m.name;
            // The bytes go first, and the metadata file is written only if they succeeded. A
            // failure of either gives InternalError.
            bool ok = Files::WriteFileAtomic(
                base + ".bin",
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            SavedGameMetadata written = m;
            // An empty description is replaced by the game's name. The play time goes back as it
            // came in, and isOpen stays set in the metadata handed to the callback, so it can be
            // used for another commit.
            if (written.description.empty()) written.description = m.name;
            ok = ok && WriteJson(base + ".json",
                                 {{"description", written.description},
                                  {"totalTimePlayedSeconds", written.totalTimePlayedSeconds}});
            done(ok ? SavedGameStatus::Success : SavedGameStatus::InternalError, written);
        },
        [done, m] { done(SavedGameStatus::TimeoutError, m); });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent,
                                       std::function<void(bool)> done) {
    Answer(
        behaviour_,
        [this, id, percent, done] {
            // Sign-in counts at the time of the answer, not of the request. Only 100 percent or
            // more is stored: 40 answers true while signed in and writes nothing. An id already in
            // the list is not added twice.
            bool ok = signedIn_;
            if (ok && percent >= 100.0) {
                auto list = UnlockedAchievements();
                if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
                ok = WriteJson(folder_ + "/achievements.json", list);
            }
            if (done) done(ok);
        },
        [done] {
            if (done) done(false);
        });
}

void LocalGamesService::ReportScore(int64_t value, const std::string& board,
                                    std::function<void(bool)> done) {
    Answer(
        behaviour_,
        [this, value, board, done] {
            bool ok = signedIn_;
            if (ok) {
                auto scores = BestScores();
                auto it = scores.find(board);
                // Keeps the highest score for each board: with 500 stored, 450 leaves it and 620
                // replaces it, and either answers true if the write succeeds. A board with no
                // score yet takes the first value, even a negative one.
                if (it == scores.end() || it->second < value) scores[board] = value;
                ok = WriteJson(folder_ + "/scores.json", scores);
            }
            if (done) done(ok);
        },
        [done] {
            if (done) done(false);
        });
}

std::map<std::string, int64_t> LocalGamesService::BestScores() const {
    // Read from disk on each call with no copy in memory, so a report adds to what the file holds
    // at that moment.
    const std::string path = folder_ + "/scores.json";
    return ScoresFrom(ReadJson(path, nlohmann::json::object()), path);
}

std::vector<std::string> LocalGamesService::UnlockedAchievements() const {
    const std::string path = folder_ + "/achievements.json";
    return AchievementsFrom(ReadJson(path, nlohmann::json::array()), path);
}

GamesService& Games() {
    // The one place here that ties the GamesService interface to this implementation; callers of
    // Games see only the interface.
    return Runtime::Current().Service<LocalGamesService>();
}

}  // namespace engine
