/*
 * Runs two coroutines side by side: IntroSequence shows the comic, and LoadApartmentCo loads the
 * hub but holds back its activation. They meet in changeScene, which the end of the comic or a tap
 * sets. Whichever side is ready first waits for the other, so the hub appears only when it is
 * loaded and the comic is over or skipped.
 */
#include "game/intro/IntroSceneManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace velkor {

void IntroSceneManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    sequence_ = StartCoroutine(&IntroSceneManager::IntroSequence);
    StartCoroutine(&IntroSceneManager::LoadApartmentCo);
}

void IntroSceneManager::EnableFrame(engine::GameObject* frame) {
    if (!frame) return;
    frame->SetActive(true);
    activeFrames.emplace_back(frame);
}

void IntroSceneManager::DisableActiveFrames() {
    for (const engine::Ref<engine::GameObject>& f : activeFrames) engine::SetActive(f, false);
    // IntroSequence compares this list's size with the page's frame count, so it must be empty
    // before the next page starts.
    activeFrames.clear();
}

// Only raises the flag; the comic keeps running until LoadApartmentCo lets the hub in.
void IntroSceneManager::TapToSkip() {
    engine::SetActive(tapToSkipText, false);
    engine::SetActive(loadingText, true);
    changeScene = true;
}

void IntroSceneManager::FinishIntroSequence() {
    changeScene = true;
}

engine::Routine IntroSceneManager::IntroSequence() {
    // The frame index runs on across pages. Counts of 2 and 1 show frames 0 and 1, clear them
    // after the page's delay, then show frame 2 on the second page.
    size_t page = 0, frame = 0;
    // A missing delay counts 0, so short tables never stall the comic.
    auto at = [](const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; };
    if (sceneFramesCount.empty()) {
        engine::Log::Warning("IntroSceneManager has no pages; the comic ends at once");
        changeScene = true;
        co_return;
    }
    for (;;) {
        if (static_cast<int>(activeFrames.size()) >= sceneFramesCount[page]) {
            co_await engine::WaitRealtime{at(sceneDelays, page)};
            DisableActiveFrames();
            if (++page == sceneFramesCount.size()) {
                changeScene = true;
                co_return;
            }
            continue;
        }
        if (frame >= introFrames.size()) {
            // The pages ask for more frames than there are: the comic is over.
            engine::Log::Warning("IntroSceneManager ran out of frames on page " +
                                 std::to_string(page));
            changeScene = true;
            co_return;
        }
        if (frame + 1 == introFrames.size()) engine::SetActive(tapToSkipText, false);
        co_await engine::WaitRealtime{at(frameDelays, frame)};
        EnableFrame(introFrames[frame].get());
        ++frame;
        co_await engine::NextFrame{};
    }
}

engine::Routine IntroSceneManager::LoadApartmentCo() {
    co_await engine::WaitRealtime{1};
    loading_ = engine::SceneManager::LoadSceneAsync(kHubScene);
    // Set before the first wait on the load, so the hub cannot replace the comic early.
    loading_->allowSceneActivation = false;
    co_await engine::WaitWhile{[this] { return loading_->progress < 0.9f; }};
    engine::SetActive(tapToSkipText, true);
    // Passes at once if the comic ended while the hub was still loading.
    co_await engine::WaitUntil{[this] { return changeScene; }};
    loading_->allowSceneActivation = true;
    co_await loading_;
}

}  // namespace velkor
