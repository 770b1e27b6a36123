#pragma once
// The platform's share sheet: a text and a picture handed to whatever the player shares with.
// On the desktop the picture and the text go as files into the data folder's "share" folder and
// the text onto the clipboard (logged where there is no video subsystem to own one); tests swap
// in the recording form. Reached as Runtime::Current().Service<ShareSheet>().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

// RGBA pixels (r in the lowest byte), top row first.
struct ShareImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};

// One share: filled, then sent whole.
struct SharePayload {
    std::string text;
    std::shared_ptr<const ShareImage> image;
    void AddText(std::string t) { text = std::move(t); }
    void AddImage(std::shared_ptr<const ShareImage> i) { image = std::move(i); }
};

// Where payloads go. Returns false with `error` set when the share failed.
class ShareTarget {
  public:
    virtual ~ShareTarget() = default;
    virtual bool Share(const SharePayload& payload, std::string& error) = 0;
};

// The desktop form: "<folder>/velkor-<n>.png" and ".txt" (n one past the highest there), and the
// text on the clipboard.
class ShareFolder : public ShareTarget {
  public:
    explicit ShareFolder(std::string folder) : folder_(std::move(folder)) {}
    bool Share(const SharePayload& payload, std::string& error) override;
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

// The tests' form: keeps every payload and fails when told to.
class RecordingShare : public ShareTarget {
  public:
    std::vector<SharePayload> shared;
    bool fail = false;
    bool Share(const SharePayload& payload, std::string& error) override;
};

class ShareSheet : public Subsystem {
  public:
    ShareSheet();
    ~ShareSheet() override;

    // Sends the payload and reports whether it went; a failure is logged with its reason. A
    // payload with neither text nor picture fails.
    bool Send(SharePayload payload);

    void SetTarget(std::unique_ptr<ShareTarget> target);
    // Switches to a new recording form and returns it (owned by the sheet).
    RecordingShare& UseRecording();

  private:
    std::unique_ptr<ShareTarget> target_;
};

}  // namespace engine
