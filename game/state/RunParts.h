#pragma once
// What the record asks of run-scene parts whose classes live in later folders. Each function is
// defined beside its class; the record only holds references to them.
namespace velkor {

class GUIManager;
class ScoreManager;

// The score gathered since the last powerup pick-up; the score keeper's count starts again at 0.
float TakeNoPowerupScore(ScoreManager& score);
// Whether the run screens show the dead menu (from its first stage on).
bool DeadMenuOn(const GUIManager& gui);

}  // namespace velkor
