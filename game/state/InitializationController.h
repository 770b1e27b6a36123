#pragma once
// The start-up load: waits for the games service's first sign-in, asks for the cloud copy,
// reads "/SaveData.dat", keeps the better valid copy and hands it to the game-state record,
// or raises every readiness flag with the initial values when there is none.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/CloudDataReceiver.h"
#include "game/state/SaveData.h"

namespace velkor {

class InitializationController : public CloudDataReceiver {
  public:
    using Bytes = std::vector<uint8_t>;

    bool cloudDataReady = false;
    std::optional<Bytes> cloudData;

    void Start() override;
    void ReceiveCloudData(std::optional<Bytes> data) override;
    void ContinueLoadGame(const std::optional<Bytes>& cloudCopy);

    // "/SaveData.dat" under the persistent data folder.
    static std::string SaveFilePath();
    // A copy as stored: decrypted first while the legacy format is on, then parsed. Nullopt
    // when unreadable; valid copies also need play time above 0.
    static std::optional<SaveData> ReadCopy(std::span<const uint8_t> bytes, bool legacy);

    engine::Routine Initialize();

  private:
    static bool Valid(const std::optional<SaveData>& copy);
};

}  // namespace velkor
