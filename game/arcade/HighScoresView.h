#pragma once
// The initials table on screen: one view per arcade scene that shows it, one row component per
// drawn row, and the start scene's switch between the table and its prompt.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/arcade/HighScoreDataManager.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace velkor {

// Where the caret sits over letter `caretLoc` of a row, in the row's canvas units.
engine::Vector2 CaretAnchoredPosition(int caretLoc);

class HighScoreController : public engine::Component {
  public:
    engine::Ref<engine::Image> Caret;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> playerInitials;
    std::shared_ptr<HighScore> highscore;

    void SetData(std::shared_ptr<HighScore> hs);
    void Update() override;
};

class HighScoresViewManager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> HighScoresContainer;
    engine::Prefab HighScoresRenderer;  // one row, carrying a HighScoreController
    std::unique_ptr<HighScoreDataManager> highScoresData;
    int newHighScoreIndex = -1;
    engine::Ref<HighScoreController> currentHighScoreController;

    void Start() override;
    void initScoreData();
    bool HasHighscore(int score, int wave);
    int StartHighScoreCollection(int score, int wave);
    void NewScoreIndexDir(int dir);
    void UpdateLetter(int dir);
    // Ends the entry; the screen point of the edited row's caret, zero when there was none.
    engine::Vector3 NewScoreDone();
    void DisplayHighScores();
    void clearScoreContainer();
};

class HighScoreLogicHelper : public engine::Component {
  public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> FireToRestart;
    engine::Ref<engine::Image> HighScoreText;
    engine::Ref<engine::Image> HighSCoreInstructions;
    engine::Vector3 CaretPos{};

    void showHide(bool tf);
};

}  // namespace velkor
