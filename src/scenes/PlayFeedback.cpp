#include "scenes/PlayFeedback.h"

#include "engine/AnimationPlayer.h"
#include "engine/Widgets.h"
#include "play/WrongWordCue.h"

using namespace engine;

void AddWrongWordCue(Object& fieldBox, Text& field, MainLogic& logic) {
  auto& player = fieldBox.Add<AnimationPlayer>();
  const float x = fieldBox.localPosition.x;
  // One shake, quick and damped, as a head shakes no.
  player.AddClip({WrongWordCue::kClip,
                  0.4f,
                  {{"",
                    Channel::PositionX,
                    {{0, x},
                     {0.05f, x - 26, Ease::OutQuad},
                     {0.13f, x + 22, Ease::InOutQuad},
                     {0.21f, x - 14, Ease::InOutQuad},
                     {0.29f, x + 7, Ease::InOutQuad},
                     {0.4f, x, Ease::InOutQuad}}}},
                  {}});
  auto& cue = fieldBox.Add<WrongWordCue>();
  cue.logic = &logic;
  cue.field = &field;
  cue.shake = &player;
}
