#pragma once
#include "engine/Object.h"

namespace engine {
class Text;
}
class CoinCounter;
class HintPanelWindow;
class MainLogic;

// What the play screen adds to answer the player.
// The wrong-word cue on the assembled-word field.
void AddWrongWordCue(engine::Object& fieldBox, engine::Text& field, MainLogic& logic);
// The counter drawn over the coin label, and the coins that fly to it; built after what the coins
// fly over.
CoinCounter& AddCoinCounter(engine::Object& canvas, engine::Text& coins);
// The line under the hint panel's window that says, for two seconds, that coins are short.
void AddCoinsShortLine(engine::Object& panel, HintPanelWindow& window, engine::Object& videoButton);
// The level-completed panel opens with a burst of confetti and stars, its praise growing in.
void AddCelebration(engine::Object& panel);
// The rate panel, opened with it, keeps presses from what lies beneath from the start but shows,
// and takes presses and keys, only once the celebration is over.
void HoldUntilCelebrated(engine::Object& panel);
