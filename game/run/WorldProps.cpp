/*
 * Runs small self-driven props: baked pixel text, the best-score board, random pictures, a marker
 * and timed particles. The best-score board composes a string from the global record and hands it
 * to the WorldLabel on the same object, which redraws on a change of text. The others react to
 * being enabled, to the hero's position or to a timer.
 */
#include "game/run/WorldProps.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Sprite.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"

namespace velkor {

// ---- WorldLabel ------------------------------------------------------------------------------

void WorldLabel::Awake() {
    view_ = GetComponent<engine::SpriteRenderer>();
    if (!view_) view_ = gameObject().AddComponent<engine::SpriteRenderer>();
}

void WorldLabel::SetText(const std::string& text) {
    // baked_ lets a first call with empty text through, since text_ starts empty too. A change of
    // color alone does not redraw.
    if (baked_ && text == text_) return;
    text_ = text;
    baked_ = true;
    engine::SpriteRenderer* view = view_.get();
    if (!view) return;
    int lines = 1;
    for (char c : text) lines += c == '\n';
    // The pixel font's 7-pixel glyphs with 2 pixels between lines, and a pixel of margin.
    const int w = std::max(1, engine::PixelTextWidth(text) + 2);
    // A line takes 9 rows, less the gap after the last one, plus the margin: two lines give 18 - 2
    // + 2 = 18.
    const int h = lines * 9 - 2 + 2;
    auto canvas = std::make_shared<engine::Framebuffer>(w, h, 0);
    engine::DrawPixelText(*canvas, {0, 0, w, h}, text, color, true);
    view->sprite = engine::MakeSprite(canvas, "world_label", {0.5f, 0.5f});
}

// ---- BestScoreBillboard ----------------------------------------------------------------------

void BestScoreBillboard::Start() {
    if (auto* view = GetComponent<engine::SpriteRenderer>()) {
        view->sortingLayerName = SortingLayerName;
        view->sortingOrder = SortingOrder;
    }
    Write();
    // The second write picks up a label or best score that changed during the delay; with the same
    // text SetText returns early.
    StartCoroutine(&BestScoreBillboard::UpdateBillboardText);
}

std::string BestScoreBillboard::BillboardText() const {
    GlobalGameController* c = Record();
    float best = 0;
    if (c) best = c->gameMode == 1 ? c->hcHighScore : c->gameMode == 2 ? c->rmHighScore : c->highScore;
    const engine::Text* label = yourBestBillboardString.get();
    return (label ? label->text : std::string()) + ":\n" +
           std::to_string(engine::RoundToInt64(best));
}

void BestScoreBillboard::Write() {
    if (auto* label = GetComponent<WorldLabel>()) label->SetText(BillboardText());
}

engine::Routine BestScoreBillboard::UpdateBillboardText() {
    co_await engine::WaitSeconds{kRewriteDelay};
    Write();
}

// ---- BillboardController ---------------------------------------------------------------------

void BillboardController::Awake() {
    myAnimator_ = GetComponent<engine::Animator>();
}

void BillboardController::OnEnable() {
    // The range starts at 1, so the pick differs from the 0 that is written just before it.
    billboardChooser_ = DiceOf(dice).Range(1, howManyBillboards_ + 1);
    if (engine::Animator* a = myAnimator_.get()) {
        a->SetInteger(kParameter, 0);
        a->SetInteger(kParameter, billboardChooser_);
    }
}

// ---- YourBestPoint ---------------------------------------------------------------------------

void YourBestPoint::Start() {
    mySpriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    Show(true);
}

void YourBestPoint::OnEnable() {
    // Taken once per enabling: a marker at x = 100 triggers from 99.5, and moving it while enabled
    // leaves that line where it was.
    playerCheckPos_ = transform().position().x - kCheckBefore;
}

void YourBestPoint::Show(bool on) {
    isVisible_ = on;
    if (engine::SpriteRenderer* s = mySpriteRenderer_.get()) s->SetEnabled(on);
}

void YourBestPoint::Update() {
    GlobalGameController* c = Record();
    engine::Transform* hero = c ? c->heroTransform.get() : nullptr;
    const bool bonus = c && c->bonusLevelActive;
    if (hero && hero->position().x >= playerCheckPos_) {
        if (!bonus)
            if (ExplosionGenerator* e = RecordRef(&GlobalGameController::theExplosionGenerator))
                e->SpawnBlastExplosion(transform().position() + engine::Vector3{0, 1, 0});
        gameObject().SetActive(false);
        return;
    }
    // Equal flags mean the wrong state: shown during the bonus level, or hidden outside it.
    if (isVisible_ == bonus) Show(!bonus);
}

// ---- BurstController -------------------------------------------------------------------------

void BurstController::Start() {
    StartCoroutine(&BurstController::Bursts);
}

engine::Routine BurstController::Bursts() {
    while (true) {
        co_await engine::WaitSeconds{kEvery};
        // The first burst comes after one full wait. An empty list at this point ends the routine
        // for good, even if emitters are added later.
        if (particleSystems.empty()) co_return;
        for (auto& emitter : particleSystems) {
            if (engine::ParticleSystem* p = emitter.get()) {
                p->Emit(1);
                p->Play();
            }
        }
    }
}

}  // namespace velkor
