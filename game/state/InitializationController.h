#pragma once
// The start-up load: waits for the games service's first sign-in, asks for the cloud copy,
// reads "/SaveData.dat", keeps the better valid copy and hands it to the game-state record,
// or raises every readiness flag with the initial values when there is none. It also
// remembers the copies it could not take, so the first save keeps them aside before
// replacing them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/CloudDataReceiver.h"
#include "game/state/SaveData.h"

namespace velkor {

class InitializationController : public CloudDataReceiver {
  public:
    using Bytes = std::vector<uint8_t>;

    bool cloudDataReady = false;
    std::optional<Bytes> cloudData;

    // Clears what killed writers left in the data folder, then starts the load.
    void Start() override;
    void ReceiveCloudData(std::optional<Bytes> data) override;
    void ContinueLoadGame(const std::optional<Bytes>& cloudCopy);

    // "/SaveData.dat" under the persistent data folder.
    static std::string SaveFilePath();
    // Where an unreadable cloud copy is kept aside: "/GPG_SaveData" under the data folder.
    static std::string CloudAsidePath();

    struct ReadResult {
        std::optional<SaveData> data;
        bool decrypted = false;  // read in the legacy encrypted format
        std::string why;         // why there is no data
    };
    // A copy as stored. While the legacy format is on, a copy is decrypted first; one that does
    // not decrypt is read as plain, since every save since has written that. Valid copies also
    // need play time above 0 (see Valid).
    static ReadResult ReadCopy(std::span<const uint8_t> bytes, bool legacy);

    // Before the save routine replaces the local file: a copy that was there at start-up and
    // could not be read, or was refused, is kept aside first. False when it could not be, and
    // the file must then stay as it is.
    bool BeforeLocalWrite();
    // The same before the first upload, for a cloud copy that could not be read.
    bool BeforeCloudUpload();
    // A copy in the legacy format was decrypted and read in this launch: the setting that
    // marks the legacy format may go once the plain file is written.
    bool legacyCopyRead() const { return legacyCopyRead_; }

    engine::Routine Initialize();

  private:
    static bool Valid(const std::optional<SaveData>& copy);
    // Reads the local file; notes it for keeping aside when it is there but unusable.
    std::optional<SaveData> ReadLocal(bool legacy);

    bool keepLocal_ = false;
    std::string keepLocalWhy_;
    std::optional<Bytes> keepCloud_;
    std::string keepCloudWhy_;
    bool legacyCopyRead_ = false;
};

}  // namespace velkor
