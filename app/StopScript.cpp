/*
 * Plays a script against a running game. Parse splits the text into input steps, handed to an
 * inner input script, and stops, kept sorted by frame. For each frame the caller then runs
 * BeforeFrame, the frame itself and AfterFrame, in that order; next_ walks the one list of stops
 * through both methods, with taps played before a frame and the other kinds after it. While a wait
 * is unmet, offset_ grows by one a frame and so delays the input steps and stops still to come.
 */
#include "app/StopScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int64_t kFramesPerSecond = 60;
// Used when a wait names no seconds; it comes to 60 * 60 = 3600 frames.
constexpr int64_t kDefaultWaitSeconds = 60;
constexpr int64_t kTapFrames = 2;  // a finger down, held two frames, lifted where it landed

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Refusing negative numbers leaves -1 free as the mark for "no frame" in Parse. A leading plus is
// refused too, so Parse strips it first.
bool WholeNumber(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// The active object at `path`: a name, or "Name/Child/…" below an active object so named.
engine::GameObject* FindActive(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    engine::GameObject* found = nullptr;
    engine::Runtime::Current().ForEachLiveObject([&](engine::GameObject& g) {
        // The first match wins. An object with the right name but without the child, or with the
        // child inactive, leaves found null, so a later object of the same name can still match.
        if (found || !g.activeInHierarchy() || g.name() != first) return;
        if (slash == std::string::npos) {
            found = &g;
        } else if (engine::Transform* t = g.transform().Find(path.substr(slash + 1))) {
            if (t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
    });
    return found;
}

// The shown buttons by their paths from the root, so a script that misses names what it could tap.
std::string ShownButtons() {
    std::string out;
    engine::Runtime::Current().ForEachLiveObject([&](engine::GameObject& g) {
        if (!g.activeInHierarchy() || !g.GetComponent<engine::Button>()) return;
        std::string path = g.name();
        // Each parent goes in front of the path: a button OK under Panel under Menu becomes
        // "Menu/Panel/OK", a form FindActive can take.
        for (engine::Transform* t = g.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        out += (out.empty() ? "" : ", ") + path;
    });
    return out.empty() ? "none" : out;
}

}  // namespace

int StopScript::Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::ostringstream inputLines;  // the input steps, line for line, frames made absolute
    int64_t previous = 0;
    int lineNo = 0, stops = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // The comment is cut off before the line is split, so an object name in a script cannot
        // contain '#'.
        std::string code = line.substr(0, line.find('#'));
        std::vector<std::string> w = Words(code);
        int64_t frame = -1;
        if (!w.empty()) {
            int64_t n = 0;
            // After a line at frame 100, "+20" means 120. If neither form fits, frame stays -1.
            if (w[0][0] == '+' && WholeNumber(w[0].substr(1), n)) frame = previous + n;
            else if (WholeNumber(w[0], n)) frame = n;
        }
        const std::string verb = w.size() > 1 ? w[1] : "";
        const bool app = verb == "screenshot" || verb == "expect-scene" || verb == "wait-scene" ||
                         verb == "wait-shown" || verb == "tap";
        if (!app) {
            if (frame >= 0) {
                previous = frame;
                // Only the frame word is replaced and the rest of the line is kept as written. A
                // line whose frame can't be read is passed on unchanged, for the input script to
                // deal with.
                code = std::to_string(frame) + code.substr(code.find(w[0]) + w[0].size());
            }
            inputLines << code << '\n';
            continue;
        }
        // The empty line stands in for the app step, so the input steps after it keep their line
        // numbers.
        inputLines << '\n';
        const std::string where = "Input script line " + std::to_string(lineNo) + ": ";
        if (frame < 0) {
            engine::Log::Warning(where + "'" + w[0] + "' is not a frame");
            continue;
        }
        Stop s;
        s.frame = frame;
        s.line = lineNo;
        s.kind = verb == "screenshot"     ? Kind::Screenshot
                 : verb == "expect-scene" ? Kind::ExpectScene
                 : verb == "wait-scene"   ? Kind::WaitScene
                 : verb == "wait-shown"   ? Kind::WaitShown
                                          : Kind::Tap;
        const bool wait = s.kind == Kind::WaitScene || s.kind == Kind::WaitShown;
        // A wait may end on its longest hold in seconds; the rest of the line is the name, so
        // object names with spaces in them can be tapped.
        int64_t seconds = kDefaultWaitSeconds;
        size_t end = w.size();
        // Four words are needed before the last can be seconds, so "10 wait-shown 7" waits for an
        // object named 7. "10 wait-shown Big Door 5" gives the name "Big Door" and a limit of 5 *
        // 60 = 300 frames.
        if (int64_t n = 0; wait && w.size() > 3 && WholeNumber(w.back(), n)) seconds = n, --end;
        if (end < 3 || seconds == 0) {
            engine::Log::Warning(where + verb + " takes " +
                                 (wait ? "a name and optional seconds (not 0)" : "a name"));
            continue;
        }
        for (size_t i = 2; i < end; ++i) s.arg += (i > 2 ? " " : "") + w[i];
        s.limit = seconds * kFramesPerSecond;
        // Set only once the step is accepted: an app line that was skipped does not move the base
        // for a later "+N".
        previous = frame;
        stops_.push_back(std::move(s));
        ++stops;
    }
    // Playback looks only at the stop at next_, so the list must be in frame order. The sort is
    // stable so that steps on the same frame, such as a wait and the tap that relies on it, keep
    // their order in the script.
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const Stop& a, const Stop& b) { return a.frame < b.frame; });
    return input_.Parse(inputLines.str()) + stops;
}

int64_t StopScript::lastFrame() const {
    return std::max(input_.lastFrame(), stops_.empty() ? int64_t{0} : stops_.back().frame);
}

bool StopScript::BeforeFrame(int64_t frame, engine::InputScript& live) {
    ran_ = frame;
    // The input script counts in script frames and live in real ones. With offset_ at 30, real
    // frame 130 takes the steps written for frame 100 and lays them at 130.
    for (engine::InputOp& op : input_.TakeDue(frame - offset_)) live.At(frame).Add(std::move(op));
    // Taps are laid in order with the other stops, so one after a wait waits too.
    while (next_ < stops_.size() && stops_[next_].kind == Kind::Tap &&
           stops_[next_].frame + offset_ <= frame) {
        const Stop& s = stops_[next_];
        // Looked up when the tap is due, not in Parse, because the object may not exist until
        // then.
        engine::GameObject* target = FindActive(s.arg);
        if (!target)
            return Fail(s, "nothing shown to tap at " + s.arg + "; the shown buttons: " +
                               ShownButtons());
        engine::Vector3 c[4];
        engine::RectTransform::Of(*target).GetWorldCorners(c);
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        // Both ends are laid now in real frames, so a tap at 100 lifts at 102 even if a wait
        // begins in between.
        live.At(frame).BeginTouch(0, at).At(frame + kTapFrames).EndTouch(0, at);
        ++next_;
    }
    return true;
}

bool StopScript::AfterFrame(const std::string& scene,
                            const std::function<bool(const std::string&)>& shoot) {
    while (next_ < stops_.size()) {
        const Stop& s = stops_[next_];
        // True means "carry on", not "finished"; done() tells the latter. Stops due on the same
        // frame are worked off in one call.
        if (s.frame + offset_ > ran_) return true;
        switch (s.kind) {
            case Kind::Tap:
                return true;  // laid before the next frame
            case Kind::Screenshot:
                if (!shoot(s.arg)) return Fail(s, "cannot write the screenshot " + s.arg);
                break;
            case Kind::ExpectScene:
                if (engine::SceneManager::BuildIndexOf(s.arg) < 0)
                    return Fail(s, "there is no scene " + s.arg);
                if (scene != s.arg) return Fail(s, "expected scene " + s.arg + ", in " + scene);
                break;
            case Kind::WaitScene:
            case Kind::WaitShown:
                // Checked before waiting, so a misspelled scene name fails at once rather than
                // after the full limit.
                if (s.kind == Kind::WaitScene && engine::SceneManager::BuildIndexOf(s.arg) < 0)
                    return Fail(s, "there is no scene " + s.arg);
                if (s.kind == Kind::WaitScene ? scene != s.arg : !FindActive(s.arg)) {
                    // A limit of 60 frames allows 60 unmet checks; the 61st fails.
                    if (++held_ > s.limit)
                        return Fail(s, (s.kind == Kind::WaitScene ? "scene " : "") + s.arg +
                                           " did not come within " +
                                           std::to_string(s.limit / kFramesPerSecond) +
                                           " s, still in " + scene);
                    // The wait moves along too and is tried again after the next frame. One
                    // written at 100 and first met after frame 130 leaves offset_ at 30, so a tap
                    // written at 110 is played at 140.
                    ++offset_;  // everything after the wait moves on a frame
                    return true;
                }
                // The next wait gets its own full limit, while offset_ keeps the delay built up so
                // far.
                held_ = 0;
                break;
        }
        ++next_;
    }
    return true;
}

// Leaves next_ on the failed stop, so done() stays false. The frame in the message is the real
// one, later than the script's own number by any time spent waiting.
bool StopScript::Fail(const Stop& s, const std::string& why) {
    error_ = "input script line " + std::to_string(s.line) + ", frame " + std::to_string(ran_) +
             ": " + why;
    return false;
}
