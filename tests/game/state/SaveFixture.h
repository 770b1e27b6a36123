#pragma once
// A first scene with the record, the start-up loader and the games-service handler, on a fresh
// data folder, plus helpers to lay down local and cloud copies.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/serial/NrbfWriter.h"
#include "game/services/GPGHandler.h"
#include "game/state/CompletedQuests.h"
#include "game/state/GlobalGameController.h"
#include "game/state/InitializationController.h"
#include "game/state/SaveData.h"
#include "game/state/SkinService.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// A skin catalogue the tests build by hand: ids 0..9 exist, others are refused.
class FakeSkins : public SkinService {
  public:
    bool halfInitialized = false;
    int player = 0, dog = 0, lastPlayer = 0, lastDog = 0;
    std::vector<std::string> calls;

    void Awake() override { current = this; }
    bool skinsHalfInitialized() const override { return halfInitialized; }
    int currentPlayerSkinId() const override { return player; }
    int currentDogSkinId() const override { return dog; }
    int lastUsedPlayerSkinId() const override { return lastPlayer; }
    int lastUsedDogSkinId() const override { return lastDog; }
    void SetPlayerSkinById(int id) override { Set("player", player, id); }
    void SetDogSkinById(int id) override { Set("dog", dog, id); }
    void SetLastUsedPlayerSkinById(int id) override { Set("lastPlayer", lastPlayer, id); }
    void SetLastUsedDogSkinById(int id) override { Set("lastDog", lastDog, id); }

  private:
    void Set(const char* what, int& slot, int id) {
        calls.push_back(std::string(what) + "=" + std::to_string(id));
        if (id >= 0 && id < 10) slot = id;
    }
};

using Bytes = std::vector<uint8_t>;

inline std::string AsText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// A mission service that reports a fixed completed count.
class FixedQuestCount : public CompletedQuests {
  public:
    int count = 0;
    int CompletedQuestCount(int) const override { return count; }
};

// Encrypts the way older versions wrote their files: IV first, then AES-256-CBC with PKCS#7.
inline Bytes EncryptLegacy(const Bytes& plain, const std::string& keyText) {
    unsigned char iv[16];
    RAND_bytes(iv, sizeof iv);
    Bytes out(iv, iv + 16);
    out.resize(16 + plain.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(keyText.data()), iv);
    EVP_EncryptUpdate(ctx, out.data() + 16, &n1, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + 16 + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(16 + n1 + n2);
    return out;
}

// The copies kept aside as "<name>.unreadable-..." in `folder`, by full path, oldest first.
inline std::vector<std::string> KeptAside(const std::string& folder, const std::string& name) {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().rfind(name + ".unreadable-", 0) == 0)
            out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SaveTest : public HeadlessTest {
  protected:
    engine::LocalGamesService& service() { return runtime().Service<engine::LocalGamesService>(); }
    std::string LocalPath() const { return dataDir() + "/SaveData.dat"; }
    std::string CloudPath() { return service().folder() + "/saves/GPG_SaveData.bin"; }

    // Builds and loads the first scene; `extra` adds objects to it.
    GlobalGameController& Boot(std::function<void()> extra = {}) {
        engine::SceneManager::SetBuildTable(
            {{"Start", [extra] {
                  // Wired as the first scene's builder wires it.
                  auto* g = engine::GameObject::Create("GlobalGameController");
                  auto* record = g->AddComponent<GlobalGameController>();
                  record->initializationController = g->AddComponent<InitializationController>();
                  auto* handler =
                      engine::GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
                  record->gPGHandler = handler;
                  record->cloudSave = handler;
                  if (extra) extra();
              }}});
        runtime().LoadSceneNow(0);
        return *GlobalGameController::control;
    }
    GlobalGameController& control() { return *GlobalGameController::control; }
    // Hands the record a mission service with `count` missions completed.
    void CompletedMissions(int count) {
        auto* quests = engine::GameObject::Create("Quests")->AddComponent<FixedQuestCount>();
        quests->count = count;
        control().questService = quests;
    }

    // Frames until the load has ended (or `seconds` have passed).
    bool RunUntilLoaded(double seconds = 10) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && !control().fullyInitialized; ++i) tick();
        return control().fullyInitialized;
    }

    void WriteLocal(const Bytes& bytes) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(LocalPath(), AsText(bytes)));
    }
    void WriteCloud(const Bytes& bytes) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(CloudPath(), AsText(bytes)));
    }
    std::optional<SaveData> ReadLocal() {
        auto text = engine::Files::ReadFile(LocalPath());
        if (!text) return std::nullopt;
        return SaveData::FromBytes(Bytes(text->begin(), text->end()));
    }
    std::optional<SaveData> ReadCloud() {
        auto text = engine::Files::ReadFile(CloudPath());
        if (!text) return std::nullopt;
        return SaveData::FromBytes(Bytes(text->begin(), text->end()));
    }
    // A record as this device would have saved it. The device id is made on first use and kept
    // in the data folder, so it is already this test's.
    static SaveData Copy(float playTime, int money, const std::string& device) {
        SaveData d;
        d.deviceId = device;
        d.totalTimePlayed = playTime;
        d.currentMoney = money;
        return d;
    }
    std::string LastLine() {
        auto& r = log().records();
        return r.empty() ? std::string() : r.back().message;
    }
};

}  // namespace velkor::test
