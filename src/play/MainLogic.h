#pragma once
#include <cstdint>

#include "ads/RewardedCoins.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
class AnswerTextPrefPanel;
class CoinCounter;
class CreateButtonWithText;
class WinSound;

// The play screen's controller: restores the level's progress when the screen opens, matches
// the assembled word against the stage's words every frame, pays and records solved words,
// refills and shuffles the tray, and moves on through the stages to the end of the level.
class MainLogic final : public engine::Component, public RewardedCoins {
 public:
  SaveValue saves;
  AnswerTextPrefPanel* answerText = nullptr;
  CreateButtonWithText* buttonWithText = nullptr;
  WinSound* winSound = nullptr;
  engine::Object* panelfortiles = nullptr;
  engine::Object* LevelComletedPanel = nullptr;
  engine::Object* ReglasPanel = nullptr;
  engine::Object* RatePanel = nullptr;
  engine::Text* fildWords = nullptr;
  engine::Text* progresText = nullptr;
  engine::Text* levelindexText = nullptr;
  engine::Text* coinsText = nullptr;
  int32_t countguess = 0;
  int32_t etap = 0;
  CoinCounter* coinCounter = nullptr;  // shows the coins a word pays flying to the balance

  void FindWord(int32_t index);
  void ProgresText();
  void SuffleTransform(bool start);
  engine::Routine TimeShuffle(bool start);
  // Runs what the solves restored by the cards call for: the stage advance once the stage's
  // four words are solved, the completion once every word of the level is.
  void CheckRestoredProgress();
  // Shows the balance of the saved record.
  void ShowCoins();
  void ShowReward(const std::u16string& balance, engine::Vec2 from, int64_t coins) override;

 protected:
  void Start() override;
  void Update(float dtSec) override;
  void OnDestroy() override;

 private:
  void Solved(int32_t index);
  void CompleteLevel();
  void AdvanceStage();
  engine::Routine AddTiles();
  engine::Routine AddFoto();
  void Shake(engine::Object& tile);
  size_t WordCount() const;
  // A word of only blanks keeps its index but is no word to find: it has no card, and the stage
  // and the level complete without it.
  bool Blank(int32_t index) const;
  size_t WordsToSolve() const;
  // The words to find in the current stage.
  int32_t StageWords() const;
  // Whether the stage's words are found and a later stage has words.
  bool StageDone() const;
  bool m_completed = false;
};
