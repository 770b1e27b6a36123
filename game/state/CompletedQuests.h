#pragma once
// What the save asks of the mission service, which lives in a later folder: how many missions are
// completed. The first scene's builder hands the service to the record.
#include "engine/core/Component.h"

namespace velkor {

class CompletedQuests : public engine::Component {
  public:
    // The completed list's size once the lists are sorted; before that, `fallback`.
    virtual int CompletedQuestCount(int fallback) const = 0;
};

}  // namespace velkor
