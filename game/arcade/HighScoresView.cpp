/*
 * Draws the initials table as one instantiated row per entry and passes initials entry on to the
 * data manager. Rows hold the same HighScore objects that the manager edits, so typed letters and
 * caret moves show on the next Update. A new score goes through StartHighScoreCollection first and
 * DisplayHighScores after it, because drawing is what finds the row being edited; NewScoreDone
 * then ends the entry and gives back the caret's place.
 */
#include "game/arcade/HighScoresView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace velkor {

engine::Vector2 CaretAnchoredPosition(int caretLoc) {
    // Letters are 7.4 units apart: position 0 gives x -77.5, 1 gives -70.1 and 2 gives -62.7.
    return {static_cast<float>(caretLoc) * 7.4f - 77.5f, 7.5f};
}

void HighScoreController::SetData(std::shared_ptr<HighScore> hs) {
    highscore = std::move(hs);
    // Update turns the caret back on if this row is being edited; a null entry leaves the texts as
    // they were.
    if (Caret) Caret->gameObject().SetActive(false);
    if (!highscore) return;
    if (scoreText) scoreText->text = std::to_string(highscore->score);
    if (playerInitials) playerInitials->text = highscore->initials;
}

void HighScoreController::Update() {
    if (!highscore) return;
    // The editor changes the row's initials in place; the row follows without a redraw.
    if (playerInitials && playerInitials->text != highscore->initials)
        playerInitials->text = highscore->initials;
    if (!Caret) return;
    if (highscore->caretLoc >= 0) {
        Caret->gameObject().SetActive(true);
        Caret->rectTransform().SetAnchoredPosition(CaretAnchoredPosition(highscore->caretLoc));
    } else {
        Caret->gameObject().SetActive(false);
    }
}

void HighScoresViewManager::Start() {
    // A call such as HasHighscore may have made the data already, and replacing it would lose an
    // open entry.
    if (!highScoresData) initScoreData();
}

void HighScoresViewManager::initScoreData() {
    highScoresData = std::make_unique<HighScoreDataManager>();
    highScoresData->Load();
}

bool HighScoresViewManager::HasHighscore(int score, int /*wave*/) {
    if (!highScoresData) initScoreData();
    return highScoresData->IsHighScore(score);
}

int HighScoresViewManager::StartHighScoreCollection(int score, int wave) {
    if (!highScoresData) initScoreData();
    newHighScoreIndex = highScoresData->AddScore("___", score, wave);
    return newHighScoreIndex;
}

void HighScoresViewManager::NewScoreIndexDir(int dir) {
    if (highScoresData) highScoresData->NewScoreNdxDir(dir);
}

void HighScoresViewManager::UpdateLetter(int dir) {
    if (highScoresData) highScoresData->UpdateLetter(dir);
}

engine::Vector3 HighScoresViewManager::NewScoreDone() {
    if (highScoresData) highScoresData->NewScoreDone();
    engine::Vector3 point{};
    if (HighScoreController* row = currentHighScoreController.get(); row && row->Caret) {
        // The caret is hidden once the row is at rest; its rectangle is still where it was.
        engine::Vector3 c[4];
        row->Caret->rectTransform().GetWorldCorners(c);
        // The midpoint of two opposite corners: (10, 20) and (14, 30) give (12, 25).
        point = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
    }
    currentHighScoreController.reset();
    newHighScoreIndex = -1;
    return point;
}

void HighScoresViewManager::DisplayHighScores() {
    if (!highScoresData) initScoreData();
    clearScoreContainer();
    if (!HighScoresContainer || !HighScoresRenderer) return;
    for (const auto& entry : highScoresData->table()) {
        if (!entry) continue;
        engine::GameObject* row = engine::Instantiate(HighScoresRenderer);
        if (!row) continue;
        row->transform().SetParent(&HighScoresContainer->transform(), false);
        auto* view = row->GetComponent<HighScoreController>();
        if (!view) continue;
        view->SetData(entry);
        // An open entry has a caret position of 0 to 2; its row is remembered so that NewScoreDone
        // can find the caret.
        if (entry->caretLoc >= 0) currentHighScoreController = view;
    }
}

void HighScoresViewManager::clearScoreContainer() {
    if (!HighScoresContainer) return;
    // Gathered first so that destroying rows cannot disturb the walk over the children.
    std::vector<engine::GameObject*> rows;
    for (engine::Transform* child : HighScoresContainer->transform().children())
        rows.push_back(&child->gameObject());
    for (engine::GameObject* row : rows) engine::Destroy(row);
}

void HighScoreLogicHelper::showHide(bool tf) {
    engine::SetActive(container, tf);
    engine::SetActive(FireToRestart, !tf);
}

}  // namespace velkor
