#pragma once
// What the save routine and the start-up load need of the games service's cloud copy. The
// games-service handler, in a later folder, implements it; the first scene's builder hands it to
// the record.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/CloudDataReceiver.h"

namespace velkor {

class CloudSave : public engine::Component {
  public:
    // The first sign-in has finished, whatever its outcome: the cloud copy may be asked for.
    virtual bool cloudReady() const = 0;
    // Reads the cloud copy once and hands it to `receiver` within the handler's own time-out.
    virtual void TryLoadFromCloud(const engine::Ref<CloudDataReceiver>& receiver) = 0;
    // Writes the bytes as the cloud copy (only when signed in and the start-up read did not fail).
    virtual void SaveToCloud(std::vector<uint8_t> bytes) = 0;
};

}  // namespace velkor
