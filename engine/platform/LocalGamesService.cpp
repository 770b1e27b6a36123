#include "engine/platform/LocalGamesService.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {
nlohmann::json ReadJson(const std::string& path, nlohmann::json fallback) {
    auto text = Files::ReadFile(path);
    if (!text) return fallback;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || doc.type() != fallback.type()) {
        Log::Warning("Games service file " + path + " is unreadable; using an empty one");
        return fallback;
    }
    return doc;
}
bool WriteJson(const std::string& path, const nlohmann::json& doc) {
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
    SetFolder(dir && *dir ? std::string(dir) : Files::PersistentDataPath() + "/games-service");
}

void LocalGamesService::SetFolder(const std::string& folder) {
    folder_ = folder;
    Files::EnsureDirectory(folder_ + "/saves");
    LoadProfile();
}

void LocalGamesService::LoadProfile() {
    auto doc = ReadJson(folder_ + "/profile.json", nlohmann::json::object());
    const char* user = std::getenv("USER");
    userName_ = doc.value("userName", std::string(user && *user ? user : "player"));
    wantsSignedIn_ = doc.value("signedIn", true);
    signedIn_ = false;
}

void LocalGamesService::SaveProfile() const {
    WriteJson(folder_ + "/profile.json", {{"userName", userName_}, {"signedIn", wantsSignedIn_}});
}

double LocalGamesService::Now() const {
    return Runtime::CurrentOrNull() ? Time::realtimeSinceStartup() : 0.0;
}

bool LocalGamesService::ValidName(const std::string& name) {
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
            if (lateSeconds_ <= platformTimeout_)
                pending_.push_back({now + lateSeconds_, std::move(answer)});
            else
                pending_.push_back({now + platformTimeout_, std::move(failure)});
            break;
        case Behaviour::Never:
            pending_.push_back({now + platformTimeout_, std::move(failure)});
            break;
    }
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b2) { return a.due < b2.due; });
}

void LocalGamesService::PollInput() {
    double now = Now();
    while (!pending_.empty() && pending_.front().due <= now) {
        auto answer = std::move(pending_.front().answer);
        pending_.pop_front();
        Runtime::Guard("a games-service callback", answer);
    }
}

void LocalGamesService::Activate(bool, bool debugLog) {
    if (debugLog) Log::Info("Local games service active in " + folder_);
}

void LocalGamesService::Authenticate(bool silent, std::function<void(bool)> done) {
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
    Answer(signInBehaviour_, succeed, fail);
}

void LocalGamesService::SignOut() {
    signedIn_ = false;
    wantsSignedIn_ = false;
    SaveProfile();
}

void LocalGamesService::ShowAchievementsUI() {
    if (signedIn_) ++achievementsShown_;
}
void LocalGamesService::ShowLeaderboardsUI() {
    if (signedIn_) ++leaderboardsShown_;
}

void LocalGamesService::OpenSavedGame(
    const std::string& name, std::function<void(SavedGameStatus, SavedGameMetadata)> done) {
    auto fail = [done, name] { done(SavedGameStatus::TimeoutError, SavedGameMetadata{name}); };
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
            auto meta = ReadJson(folder_ + "/saves/" + name + ".json", nlohmann::json::object());
            SavedGameMetadata m{name, meta.value("description", std::string()),
                                meta.value("totalTimePlayedSeconds", 0.0), true};
            done(SavedGameStatus::Success, m);
        },
        fail);
}

void LocalGamesService::ReadSavedGame(const SavedGameMetadata& game,
                                      std::function<void(SavedGameStatus, Bytes)> done) {
    std::string name = game.name;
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
    Answer(
        behaviour_,
        [this, done, m, bytes = std::move(bytes)] {
            std::string base = folder_ + "/saves/" + m.name;
            bool ok = Files::WriteFileAtomic(
                base + ".bin",
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            SavedGameMetadata written = m;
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
            bool ok = signedIn_;
            if (ok && percent >= 100.0) {
                auto list = ReadJson(folder_ + "/achievements.json", nlohmann::json::array());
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
                auto scores = ReadJson(folder_ + "/scores.json", nlohmann::json::object());
                if (!scores.contains(board) || !scores[board].is_number_integer() ||
                    scores[board].get<int64_t>() < value)
                    scores[board] = value;
                ok = WriteJson(folder_ + "/scores.json", scores);
            }
            if (done) done(ok);
        },
        [done] {
            if (done) done(false);
        });
}

std::map<std::string, int64_t> LocalGamesService::BestScores() const {
    std::map<std::string, int64_t> out;
    auto scores = ReadJson(folder_ + "/scores.json", nlohmann::json::object());
    for (auto& [k, v] : scores.items())
        if (v.is_number_integer()) out[k] = v.get<int64_t>();
    return out;
}

std::vector<std::string> LocalGamesService::UnlockedAchievements() const {
    std::vector<std::string> out;
    for (auto& v : ReadJson(folder_ + "/achievements.json", nlohmann::json::array()))
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

GamesService& Games() {
    return Runtime::Current().Service<LocalGamesService>();
}

}  // namespace engine
