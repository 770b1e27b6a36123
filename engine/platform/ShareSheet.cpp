/*
 * Passes a text, a picture or both to a replaceable target. Send drops an empty picture, refuses a
 * payload with nothing left in it, and logs the reason when the target fails. The folder target
 * writes numbered files, the picture before the text, and then tries the clipboard; the recording
 * target just keeps what it is given.
 */
#include "engine/platform/ShareSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// Share builds file names with this prefix and NextNumber finds them by it, so both have to use
// the same one.
constexpr const char* kStem = "velkor-";

// One past the highest number a share in `folder` has, so nothing earlier is overwritten.
long long NextNumber(const std::string& folder) {
    // The stem drops the extension, so velkor-7.png and velkor-7.txt both count as 7; with
    // velkor-12.png beside them the result is 13. A folder that cannot be read gives 1.
    long long highest = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().stem().string();
        if (name.rfind(kStem, 0) != 0) continue;
        const std::string digits = name.substr(std::char_traits<char>::length(kStem));
        // Fifteen digits fit a long long, so atoll cannot overflow; longer numbers are passed
        // over.
        if (digits.empty() || digits.size() > 15 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highest = std::max(highest, std::atoll(digits.c_str()));
    }
    return highest + 1;
}

bool WritePng(const ShareImage& image, const std::string& path, std::string& error) {
    // SDL gets a bare pointer and reads width * height pixels from it, so a shorter vector would
    // be read past its end.
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        error = "the picture's pixels do not match its size";
        return false;
    }
    // SDL only reads the pixels; the surface borrows them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("no surface for the picture: ") + SDL_GetError();
        return false;
    }
    // Written under a temporary name and then renamed, so a failed write leaves no partial picture
    // under the final name.
    const std::string tmp = path + ".part";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (ok && ec) {
        ok = false;
        error = "cannot write " + path + ": " + ec.message();
    }
    // The message is already built by now, as this call overwrites ec.
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

}  // namespace

bool ShareFolder::Share(const SharePayload& payload, std::string& error) {
    if (!Files::EnsureDirectory(folder_)) {
        error = "cannot make the share folder " + folder_;
        return false;
    }
    // Picked once, so that the picture and the text of one share carry the same number.
    const std::string base = folder_ + "/" + kStem + std::to_string(NextNumber(folder_));
    if (payload.image && !WritePng(*payload.image, base + ".png", error)) return false;
    if (!payload.text.empty()) {
        if (!Files::WriteFileAtomic(base + ".txt", payload.text)) {
            error = "cannot write " + base + ".txt";
            return false;
        }
        // The clipboard belongs to the video subsystem; a headless run has none.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
            Log::Info("Share text (no clipboard here): " + payload.text);
        else if (SDL_SetClipboardText(payload.text.c_str()) != 0)
            Log::Warning(std::string("Share text not put on the clipboard: ") + SDL_GetError());
    }
    Log::Info("Shared into " + base);
    return true;
}

bool RecordingShare::Share(const SharePayload& payload, std::string& error) {
    // A failed share is not recorded.
    if (fail) {
        error = "told to fail";
        return false;
    }
    shared.push_back(payload);
    return true;
}

ShareSheet::ShareSheet()
    : target_(std::make_unique<ShareFolder>(Files::PersistentDataPath() + "/share")) {}
ShareSheet::~ShareSheet() = default;

// Takes its own copy of the payload, so dropping the picture does not touch the caller's. A
// picture of width 0 with a text still goes out as text alone.
bool ShareSheet::Send(SharePayload payload) {
    const bool hasImage = payload.image && !payload.image->empty();
    if (!hasImage) payload.image.reset();
    if (!hasImage && payload.text.empty()) {
        Log::Warning("Share failed: nothing to share");
        return false;
    }
    std::string error;
    if (!target_ || !target_->Share(payload, error)) {
        Log::Warning("Share failed: " + (target_ ? error : std::string("no share target")));
        return false;
    }
    return true;
}

// The former target is destroyed here. A null target is allowed and makes Send fail with a logged
// reason.
void ShareSheet::SetTarget(std::unique_ptr<ShareTarget> target) {
    target_ = std::move(target);
}

// The reference stays good until the target is replaced or the sheet is destroyed.
RecordingShare& ShareSheet::UseRecording() {
    auto rec = std::make_unique<RecordingShare>();
    RecordingShare& r = *rec;
    target_ = std::move(rec);
    return r;
}

}  // namespace engine
