#pragma once
// Opens an outside link (a web page, a store page, a new mail) in the desktop's own handler.
// Only web, mail and store links are opened, handed to the handler as one argument with no shell
// between; anything else is refused and logged. Every link asked for is recorded, and without a
// window (headless runs, tests) nothing is launched. Reached as
// Runtime::Current().Service<UrlOpener>().
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class UrlOpener : public Subsystem {
  public:
    // Whether the link may be opened: an "https://", "http://", "mailto:" or "market://" link
    // with no blanks or control characters.
    static bool Acceptable(std::string_view url);
    // Percent-encodes a text for a link's query (a mail's subject).
    static std::string Encode(std::string_view text);

    // False, logged, when the link is empty or refused, or the handler could not be started.
    bool Open(const std::string& url);

    // The links opened so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    // Launching follows whether there is a window unless set here.
    void SetLaunch(bool launch) {
        launchSet_ = true;
        launch_ = launch;
    }

  private:
    bool Launch(const std::string& url);
    std::vector<std::string> opened_;
    bool launchSet_ = false;
    bool launch_ = false;
};

}  // namespace engine
