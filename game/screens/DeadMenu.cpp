// The dead menu's three stages: the run's numbers counted up, the missions of the run with their
// bars and the experience they earned (with the level-up pop-ups), and the closing stage. It also
// fills the start and pause menus' mission lists, which take the snapshot the bars grow from.
// All counting runs on real time: the time scale is 0 in the dead menu.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "game/progression/QuestManager.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenParts.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

using engine::SetActive;
using G = GlobalGameController;

namespace {

std::string Whole(float v) {
    return std::to_string(engine::RoundToInt64(v));
}

// The first task of a listed mission, which is the one the screens show.
Task* FirstTask(const Quest& q) {
    // Null for a missing or empty task list; callers skip such a mission. The pointer leads into
    // the mission's own list, so writing through it changes the mission, and it must not be kept
    // once that list may change.
    return q.tasks && !q.tasks->empty() ? &q.tasks->front() : nullptr;
}

bool IsCompleted(const QuestManager& m, int id) {
    return std::any_of(m.completedQuests.begin(), m.completedQuests.end(),
                       [id](const Quest& q) { return q.id == id; });
}

// A negative x or y keeps that axis as it is, and z is always kept. So (-1, 0.5) sets only the
// height to one half, while 0 is a real value and flattens the axis.
void SetScale(const engine::Ref<engine::GameObject>& o, float x, float y) {
    if (engine::GameObject* g = o.get()) {
        engine::Vector3 s = g->transform().localScale();
        g->transform().SetLocalScale({x < 0 ? s.x : x, y < 0 ? s.y : y, s.z});
    }
}

void Play(const engine::Ref<engine::ParticleSystem>& p) {
    if (p) p->Play();
}

}  // namespace

// Capped at 3 because the screens have three mission slots; the per-slot arrays are indexed up to
// this number.
int GUIManager::ListedMissions() const {
    QuestManager* m = QuestManager::instance.get();
    return m ? std::min<int>(3, static_cast<int>(m->currentQuestsToShow.size())) : 0;
}

// Only stores the amount; GUIDeadNext writes it to the label when stage 2 opens.
void GUIManager::DeadMenuPixels(int banked) {
    pixelsTextStore = static_cast<float>(banked);
}

// Turns the shown values into text. UpdateStageOneCount moves those values but writes no label
// itself, so the count is visible only if this runs along with it.
void GUIManager::UpdateDeadMenuLines() {
    if (!deadMenuOn) return;
    GlobalGameController* c = Record();
    std::string pixels = Label(deadMenuPixelsString) + ": " + std::to_string(c ? c->currentMoney : 0);
    SetText(currentPixelsText, pixels);
    // Until the last stage this label keeps the banked amount from GUIDeadNext; from then on it
    // follows the live balance, so spending shows.
    if (finalDeadScreenOn_) SetText(deadScreenPixelsText, pixels);
    SetText(finalScoreText, Label(deadMenuScoreString) + ": " + Whole(finalScoreShow_));
    SetText(finalMoneyText, Label(deadMenuPixelsCollectedString) + ": " + Whole(finalMoneyShow_));
    SetText(distanceRanText, Label(deadMenuDistanceString) + ": " + Whole(distanceRanShow_) + " " +
                                 Label(deadMenuMetersString));
    ScoreManager* score = RecordRef(&G::theScoreManager);
    // The best was raised at death, so a run equal to it is the new best.
    if (scoreFinishedCounting_ && score && score->scoreCount >= ModeBest())
        SetText(newHighScoreDeadMenuText, "NEW!");
}

// Opens stage 1: clears the run's own displays, shows the stats and one random pun, and arms the
// count that UpdateStageOneCount carries out. The buttons of the later stages are hidden here and
// come back one by one as each count ends.
void GUIManager::GUIDead() {
    GlobalGameController* c = Record();
    int mode = c ? c->gameMode : 0;
    SetText(highScoreText, Label(deadMenuHiScoreString) + ": " + Whole(ModeBest()));
    if (CameraController* cam = RecordRef(&G::theCameraController)) cam->DeadMenuNext();
    deadMenuOn = true;
    if (mode == 2) SetActive(deadScreenMoneyText, false);
    countToScore_ = true;
    onSoundCue.Emit("CountScore");

    SetActive(deadMenuHeader, true);
    for (const Object& pun : deadPuns) SetActive(pun, false);
    if (!deadPuns.empty()) {
        // The upper bound is exclusive: with four puns the draw is 0 to 3. An empty list is
        // skipped above, as there would be nothing to index.
        punSelector_ = engine::Random::Range(0, static_cast<int>(deadPuns.size()));
        SetActive(deadPuns[static_cast<size_t>(punSelector_)], true);
    }

    for (const Object* o :
         {&deadText, &doubleJumpTutorial, &friendsTutorial, &pauseButton, &currentScore,
          &shotsIndicator, &frameCounter, &newHighscoreText, &bonusLevelStartNotification,
          &lavaFloorStartNotification, &distanceRanNotification, &notifications})
        SetActive(*o, false);
    SetActive(deadMenu, true);
    if (mode == 1) SetActive(deadScreenHardcoreIndicator, true);
    if (mode == 2) SetActive(deadScreenRageIndicator, true);

    // Both stay hidden until the count is over, so the stage cannot be left halfway through it.
    SetActive(deadScreenNextButton, false);
    SetActive(deadScreenShareButton, false);
    SetActive(deadScreenStats, true);
    for (const Object* o : {&deadScreenNextFinalButton, &deadScreenFinal,
                            &deadScreenFinalRestartButton, &deadScreenObjectives, &deadScreenPixels})
        SetActive(*o, false);
}

// Raises the three numbers from 0 to the run's results by the share of time passed. With a score
// of 200 and a count of 2 seconds, half a second in gives t = 0.25 and shows 50. Missing managers
// count as 0.
void GUIManager::UpdateStageOneCount() {
    if (!countToScore_) return;
    scoreCountdownCounter_ += engine::Time::unscaledDeltaTime();
    float t = scoreCountdownCounter_ / scoreCountdownTime_;
    ScoreManager* score = RecordRef(&G::theScoreManager);
    GameManager* run = RecordRef(&G::theGameManager);
    GlobalGameController* c = Record();
    bool rage = c && c->gameMode == 2;
    float scoreCount = score ? score->scoreCount : 0;
    float moneyCount = score ? static_cast<float>(score->moneyCount) : 0;
    float distance = run ? run->distanceRan : 0;
    if (scoreCountdownCounter_ < scoreCountdownTime_) {
        finalScoreShow_ = CountLerp(0, scoreCount, t);
        if (!rage) finalMoneyShow_ = CountLerp(0, moneyCount, t);
        distanceRanShow_ = CountLerp(0, distance, t);
        return;
    }
    // The final values are set outright, since the frame that passes the end seldom falls exactly
    // on it.
    finalScoreShow_ = scoreCount;
    finalMoneyShow_ = moneyCount;
    distanceRanShow_ = distance;
    // Lets UpdateDeadMenuLines mark a new best, which it holds back while the score is still
    // rising.
    scoreFinishedCounting_ = true;
    if (rage) {
        // No missions and no pixels in rage: straight on to the last stage.
        SetActive(deadScreenNextFinalButton, true);
    } else {
        SetActive(deadScreenShareButton, true);
        StartCoroutine(&GUIManager::ShowNextAfterShare);
    }
    onSoundCue.Emit("StopCountScore");
    countToScore_ = false;
}

engine::Routine GUIManager::ShowNextAfterShare() {
    co_await engine::WaitRealtime{kNextAfterShare};
    SetActive(deadScreenNextButton, true);
}

// Runs once per request: updateQuestsStart_ is cleared only at the end. Besides filling the start
// and pause lists it records each mission's title and progress, which UpdateMissionBars reads
// after the run.
void GUIManager::UpdateMissionLists() {
    if (!updateQuestsStart_) return;
    QuestManager* m = QuestManager::instance.get();
    // Returning here leaves the flag set, so a later call tries again once the missions are ready.
    if (!m || !m->questsInitialized) return;
    SetActive(objectivesStart, true);
    questNum_ = static_cast<int>(m->activeQuests.size());
    if (questNum_ == 0) {
        for (size_t i = 0; i < 3; ++i) {
            SetText(questTextsStart[i], Label(objCompletedLocalizedStrings[i]));
            SetText(questTextsPause[i], Label(objCompletedLocalizedStrings[i]));
        }
    }
    for (size_t i = 0; i < 3 && i < m->activeQuests.size(); ++i) {
        const Quest& quest = m->activeQuests[i];
        Task* task = FirstTask(quest);
        if (!task) continue;
        // The title in the player's language, by the mission's key.
        std::string title = task->name;
        if (LocalizedText* words = objLocalizedTextItems[i].get()) {
            words->key = task->localizationKey;
            words->UpdateText();
            title = words->returnedText();
        }
        // Kept for the dead menu, which reads the title back from this slot instead of translating
        // it again.
        SetText(objTextStrings[i], title);
        SetActive(questBulletsStart[i], true);
        // A mission for a single run shows its title alone; others add their progress, as in
        // "title (3/10)".
        SetText(questTextsStart[i], quest.oneRun ? title
                                                 : title + " (" + std::to_string(task->current) +
                                                       "/" + std::to_string(task->quantity) + ")");
        SetActive(questBulletsPause[i], true);
        SetText(questTextsPause[i], title);
        // The point the bar grows from. With 3 of 10 stored here and a temp of 7 after the run,
        // the bar goes from 0.3 to 0.7. The slot is the index in activeQuests, while the dead menu
        // reads the same slot for currentQuestsToShow, so both lists must agree in order.
        currentProgressStore_[i] = static_cast<float>(task->current);
        // Missions that span runs start their working count at what is already reached; without
        // this the bar would end at a value that leaves out earlier runs.
        if (!quest.oneRun) task->temp = task->current;
    }
    m->UpdateCurrentQuestsToShow();
    atLeastOneQuestCompleted_ = false;
    updateQuestsStart_ = false;
}

void GUIManager::GUIDeadNext() {
    onSoundCue.Emit("CountObjectives");
    if (CameraController* cam = RecordRef(&G::theCameraController)) cam->DeadMenuNext();
    SetActive(deadScreenNextButton, false);
    SetActive(deadScreenShareButton, false);
    SetActive(deadScreenStats, false);
    for (const Object& pun : deadPuns) SetActive(pun, false);
    SetActive(deadMenuHeader, false);
    SetText(deadScreenPixelsText, Label(deadMenuPixelsString) + ": " + Whole(pixelsTextStore));
    SetActive(deadScreenObjectives, true);

    int listed = ListedMissions();
    for (int i = 0; i < 3; ++i)
        SetActive(questDisplayBars[static_cast<size_t>(i)], i < listed);
    // With no mission listed there is nothing to count, so the way to the last stage opens at once
    // and UpdateMissionBars is never armed.
    if (listed == 0) {
        SetActive(noMoreQuests, true);
        SetActive(deadScreenNextFinalButton, true);
    } else {
        SetActive(noMoreQuests, false);
        updateQuestsDead_ = true;
    }

    GlobalGameController* c = Record();
    SetText(currentLvl, std::to_string(lvlStore_));
    // The bar starts at the experience held before the run and changes only in height. Without a
    // record the full amount is 0, and BarLength then answers 1 instead of dividing by it.
    SetScale(lvlProgressBar, -1,
             BarLength(static_cast<float>(xpStore_), c ? static_cast<float>(c->xpToLevelUp) : 0));
}

// Grows each listed bar from its snapshot to task->temp on one shared clock. When time is up it
// sets the end values and marks completed missions, then either starts the experience count or
// shows the button to the last stage.
void GUIManager::UpdateMissionBars() {
    if (!updateQuestsDead_) return;
    QuestManager* m = QuestManager::instance.get();
    if (!m || !m->questsInitialized) return;
    questNum_ = ListedMissions();
    objectivesCountdownCounter_ += engine::Time::unscaledDeltaTime();
    float t = objectivesCountdownCounter_ / objectivesCountdownTime_;
    bool counting = objectivesCountdownCounter_ < objectivesCountdownTime_;
    for (size_t i = 0; i < static_cast<size_t>(questNum_); ++i) {
        const Quest& quest = m->currentQuestsToShow[i];
        Task* task = FirstTask(quest);
        if (!task) continue;
        SetText(questTextsDead[i], Label(objTextStrings[i]));
        float quantity = static_cast<float>(task->quantity);
        std::string of = "/";  // appended, not "/" + ..., which trips a false alarm at -O3
        of += std::to_string(task->quantity);
        // Halfway from 3 to 7 of 10, the progress is 5, the bar 0.5 and the text "5/10".
        if (counting) {
            newProgress_[i] = CountLerp(currentProgressStore_[i], static_cast<float>(task->temp), t);
            SetScale(questProgressBarsDead[i], BarLength(newProgress_[i], quantity), -1);
            SetText(questProgressTextsDead[i], Whole(newProgress_[i]) + of);
            continue;
        }
        SetScale(questProgressBarsDead[i], BarLength(static_cast<float>(task->temp), quantity), -1);
        if (IsCompleted(*m, quest.id)) {
            // Only the first reward is shown, and a mission without any shows +0.
            int reward = quest.rewards && !quest.rewards->empty() ? quest.rewards->front().value : 0;
            SetText(questProgressTextsDead[i], Label(objDoneText) + " +" + std::to_string(reward) +
                                                   " " + Label(objPixelsText));
            SetActive(questCompletedDisplayBars[i], true);
            SetActive(radImages[i], true);
            atLeastOneQuestCompleted_ = true;
        } else {
            SetText(questProgressTextsDead[i], std::to_string(task->temp) + of);
        }
    }
    // What follows runs once, on the first call after the time is up, because updateQuestsDead_ is
    // cleared at the end.
    if (counting) return;

    if (atLeastOneQuestCompleted_) {
        onSoundCue.Emit("CompletedObjMenu");
        GlobalGameController* c = Record();
        // After a level-up the gain spans both levels: from 80 to 20 with 100 to a level it is 20
        // + 100 - 80 = 40.
        int gained = c ? XpGained(xpStore_, c->currentXp, c->xpToLevelUp) : 0;
        // The field is scaled in place, so it must be multiplied only once per count.
        // XpCountSeconds divides whole numbers: a gain of 250 at 100 per second gives 2, and a
        // gain below the rate gives 0, which ends the count on its first update.
        moneyCountdownTime_ *= XpCountSeconds(gained, kXpPerCountSecond);
        countXp_ = true;
        onSoundCue.Emit("CountXp");
    } else {
        SetActive(deadScreenNextFinalButton, true);
    }
    onSoundCue.Emit("StopCountObjectives");
    updateQuestsDead_ = false;
}

void GUIManager::UpdateXpCount() {
    if (!countXp_) return;
    GlobalGameController* c = Record();
    if (!c) return;
    moneyCountdownCounter_ += engine::Time::unscaledDeltaTime();
    // This test comes before the division below, so a count time of 0 never becomes a divisor.
    if (moneyCountdownCounter_ >= moneyCountdownTime_) {
        FinishXpCount();
        return;
    }
    float p = moneyCountdownCounter_ / moneyCountdownTime_;
    // Advance answers true once, when the bar enters the new level. From 80 to 20 with 100 to a
    // level, p = 0.4 gives 90, at 0.8 the bar is full and restarts at 0, and 0.9 gives 10. If the
    // level did not rise, it just moves between the two amounts.
    if (xpCount_.Advance(p, xpStore_, c->currentXp, c->xpToLevelUp)) StartLevelAnimation();
    SetScale(lvlProgressBar, -1,
             BarLength(xpCount_.lvlCountProgress, static_cast<float>(c->xpToLevelUp)));
}

// Puts the exact level and bar in place, then picks what comes next: without a level-up the button
// to the last stage, otherwise the pop-up for the level reached.
void GUIManager::FinishXpCount() {
    GlobalGameController* c = Record();
    countXp_ = false;
    if (!c) return;
    SetText(currentLvl, std::to_string(c->currentLevel));
    SetScale(lvlProgressBar, -1,
             BarLength(static_cast<float>(c->currentXp), static_cast<float>(c->xpToLevelUp)));
    onSoundCue.Emit("StopCountXp");
    if (!LevelRose(xpStore_, c->currentXp)) {
        SetActive(deadScreenNextFinalButton, true);
        return;
    }
    // A count of no length never reaches Advance, so the animation starts here instead; the flag
    // keeps it from starting twice.
    if (!lvlUpAnimStarted_) StartLevelAnimation();
    int level = c->currentLevel;
    auto newMode = [&](const char* name, size_t colour) {
        if (engine::Text* text = lvlUpNewGameModeNameText_.get()) {
            text->text = name;
            if (colour < gameModeTypeColors.size()) text->color = gameModeTypeColors[colour];
        }
        OpenPopUp(newGameModeMenu.get());
        onSoundCue.Emit("LvlUpUnlock");
    };
    if (level == 6) newMode("HARDCORE", 0);
    if (level == 8) {
        OpenPopUp(newGameWorldMenu.get());
        onSoundCue.Emit("LvlUpUnlock");
    }
    if (level == 12) newMode("RAGE", 1);
    // Levels past the authored list still level up; they just bring nothing to show.
    if (level >= 2 && level - 2 < static_cast<int>(stuffToUnlock.size()))
        SetActive(stuffToUnlock[static_cast<size_t>(level - 2)], true);
    // At these levels the pop-up for the new mode or world is already open. The level-up pop-up
    // follows later through BackToLevelUpMenu, so it must not open here as well.
    if (level == 6 || level == 8 || level == 12) return;

    // OpenNewPixelsMenuAfterLevelUp tests for the same two levels to choose between double and
    // triple; change both places together.
    if (level == 9 || level == 15) {
        SetActive(lvlUpMenuContinueButton, false);
        SetActive(lvlUpMenuGoHomeButton, false);
        SetActive(lvlUpMenuContinueToNewPixelsButton, true);
    } else if (level == 2) {
        SetActive(lvlUpMenuContinueButton, false);
        SetActive(lvlUpMenuContinueToNewPixelsButton, false);
        SetActive(lvlUpMenuGoHomeButton, true);
        SetLocalAxis(lvlUpMenuGoHomeButton, 0, 0);
    } else {
        SetActive(lvlUpMenuContinueToNewPixelsButton, false);
        SetActive(lvlUpMenuContinueButton, true);
        SetActive(lvlUpMenuGoHomeButton, true);
    }
    OpenLevelUpMenu();
}

void GUIManager::OpenLevelUpMenu() {
    OpenPopUp(lvlUpMenu.get());
    onSoundCue.Emit("LvlUpUnlock");
    onSoundCue.Emit("Applause");
    Play(lvlUpConfetti);
}

// Reached from UpdateXpCount as the bar wraps, or from FinishXpCount when it never did. The level
// number changes here, so it turns over together with the bar.
void GUIManager::StartLevelAnimation() {
    if (engine::GameObject* g = currentLvlObj.get())
        if (auto* a = g->GetComponent<engine::Animator>()) a->SetEnabled(true);
    StartCoroutine(&GUIManager::DisableAnimatorOnLvlUp);
    Play(currentLvlParticles);
    if (GlobalGameController* c = Record()) SetText(currentLvl, std::to_string(c->currentLevel));
    lvlUpAnimStarted_ = true;
}

engine::Routine GUIManager::DisableAnimatorOnLvlUp() {
    co_await engine::WaitRealtime{kLevelAnimationTime};
    // The object and its animator are looked up again after the wait, as either may be gone by
    // then.
    if (engine::GameObject* g = currentLvlObj.get())
        if (auto* a = g->GetComponent<engine::Animator>()) a->SetEnabled(false);
}

// Shared way back from the three unlock pop-ups; it repeats the sounds and confetti of
// OpenLevelUpMenu.
void GUIManager::BackToLevelUpMenu(engine::GameObject* from) {
    // The level-up pop-up keeps the buttons it was last given.
    OpenPopUp(lvlUpMenu.get());
    ClosePopUp(from, false);
    onSoundCue.Emit("LvlUpUnlock");
    onSoundCue.Emit("Applause");
    Play(lvlUpConfetti);
}

void GUIManager::OpenLvlUpMenuAfterNewGameMode() {
    BackToLevelUpMenu(newGameModeMenu.get());
}

void GUIManager::OpenLvlUpMenuAfterNewGameWorld() {
    BackToLevelUpMenu(newGameWorldMenu.get());
}

void GUIManager::OpenLvlUpMenuAfterNewPixels() {
    BackToLevelUpMenu(newPixelsUnlockedMenu.get());
}

// Levels other than 9 and 15 leave both pictures as they were.
void GUIManager::OpenNewPixelsMenuAfterLevelUp() {
    GlobalGameController* c = Record();
    int level = c ? c->currentLevel : 0;
    if (level == 9) {
        SetActive(doublePixelsUnlocked, true);
        SetActive(triplePixelsUnlocked, false);
    } else if (level == 15) {
        SetActive(doublePixelsUnlocked, false);
        SetActive(triplePixelsUnlocked, true);
    }
    OpenPopUp(newPixelsUnlockedMenu.get());
    ClosePopUp(lvlUpMenu.get(), false);
    onSoundCue.Emit("LvlUpUnlock");
}

void GUIManager::HideLevelUpMenu() {
    ClosePopUp(lvlUpMenu.get(), false);
}

// Opens the last stage, from the missions or, in rage, straight from the stats. It shows one
// random boost offer, which UpdateModifiers later replaces if a boost is bought, and starts three
// real-time waits: the restart button and the two reminder checks.
void GUIManager::GUIDeadFinal() {
    GlobalGameController* c = Record();
    if (CameraController* cam = RecordRef(&G::theCameraController)) cam->DeadMenuNext();
    if (c && c->gameMode == 2) {
        // Rage skipped stage 2, so stage 1 is still up.
        SetActive(deadScreenStats, false);
        for (const Object& pun : deadPuns) SetActive(pun, false);
        SetActive(deadMenuHeader, false);
    }
    ClosePopUp(lvlUpMenu.get(), false);
    SetActive(deadScreenObjectives, false);
    SetActive(deadScreenNextFinalButton, false);
    SetActive(deadScreenPixels, true);
    if (!deadScreenBoosts.empty()) {
        deadScreenBoostChooser_ = engine::Random::Range(0, static_cast<int>(deadScreenBoosts.size()));
        SetActive(deadScreenBoosts[static_cast<size_t>(deadScreenBoostChooser_)], true);
    }
    SetActive(deadScreenFinal, true);
    SetActive(deadScreenFinalRestartButton, false);
    if (c) SetText(finalCurrentLvlNumber, std::to_string(c->currentLevel));
    StartCoroutine(&GUIManager::GUIDeadFinalRestartButton);
    // From here on UpdateDeadMenuLines also writes the live balance to this stage's label.
    finalDeadScreenOn_ = true;
    UpdateGameModeText();
    UpdateGameLevelImage();
    // Set before the two coroutines start: both reminder checks need it, and the first pop-up to
    // open clears it for the rest of this menu.
    canShowAnotherReminder_ = true;
    StartCoroutine(&GUIManager::InvokeRealtimeRemindAboutBoosts);
    StartCoroutine(&GUIManager::InvokeRealtimeCheckIfUpgradesAreAvailable);
}

engine::Routine GUIManager::GUIDeadFinalRestartButton() {
    co_await engine::WaitRealtime{kFinalRestartDelay};
    SetActive(deadScreenFinalRestartButton, true);
}

// A missing record counts as mode 0, so the normal text shows. Setting all three each time also
// hides the one left from an earlier mode.
void GUIManager::UpdateGameModeText() {
    int mode = Record() ? Record()->gameMode : 0;
    SetActive(deadMenuNormalGMText, mode == 0);
    SetActive(deadMenuHardcoreGMText, mode == 1);
    SetActive(deadMenuRageGMText, mode == 2);
}

// Works like the mode text, with world 0 as the fallback; a world other than 0 or 1 shows neither
// picture.
void GUIManager::UpdateGameLevelImage() {
    int world = Record() ? Record()->gameLevel : 0;
    SetActive(deadMenuRegularGLImage, world == 0);
    SetActive(deadMenuVaporwaveGLImage, world == 1);
}

}  // namespace velkor
