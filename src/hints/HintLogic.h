#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "state/SaveValue.h"

namespace engine {
class Object;
}
class AnswerTextPrefPanel;
class CreateButtonWithText;
class MainLogic;

// The three hints: the small hint reveals one more tile of a stage word, the big hint solves
// one, the shuffle rearranges the tray. A word a hint completes is written into the field, and
// the play loop solves it on its next frame.
class HintLogic final : public engine::Component {
 public:
  // What became of a hint: carried out, refused for want of coins, or nothing to do.
  enum class Outcome { Done, NoCoins, Nothing };

  SaveValue saves;
  engine::Object* tile = nullptr;
  MainLogic* mainLogic = nullptr;
  AnswerTextPrefPanel* CreateText = nullptr;
  CreateButtonWithText* buttonWithText = nullptr;
  int32_t etap = 0;

  Outcome BgHint();
  Outcome SmallHint(bool buyed);
  Outcome Shuffle();

 protected:
  void Start() override;

 private:
  // Stage words whose cards are not taken, less the lists the hint leaves out.
  std::vector<int32_t> Candidates(bool dropSmallHinted) const;
  // A remembered target counts only while its word is unsolved and on one of the stage's cards.
  bool OnStage(int32_t word) const;
  void ForgetTargetOffStage();
  void TakeCards(int32_t word);
  void WriteCards(int32_t word, const std::u16string& revealed);
  void Pay(int32_t price);
};
