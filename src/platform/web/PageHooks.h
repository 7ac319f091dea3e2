#pragma once

// The page's side of two browser behaviours (packaging/web/page.js): the back key through the
// browser history, and one game per origin through the browser's lock. The browser's frame loop
// asks these once a frame and reports to the page what it needs to know.
namespace platform::web {

// Whether a back gesture reached the page since the last call: the game's back key.
bool TakeBack();
// Whether the page asks the game to stop, because another tab is to play: a quit, which saves.
bool TakeStop();
// After each frame put on the screen; the first takes the page's loading state away.
void FramePresented();
// Once, when the frame loop has ended and the last flush has reported: the page goes back past
// its history entry (the player quit) or says that the game went on in another tab.
void GameEnded();

}  // namespace platform::web
