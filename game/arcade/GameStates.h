#pragma once
// The arcade's shared state code.
namespace velkor {

enum class GameStates : int { START = 0, PLAYING = 1, GAME_OVER = 2, GETTING_SCORE = 3 };

}  // namespace velkor
