#include "play/MainLogic.h"

#include "engine/Object.h"
#include "play/CreateButtonWithText.h"

void MainLogic::Start() {
  buttonWithText = GetObject().Get<CreateButtonWithText>();
  if (buttonWithText) buttonWithText->CreatorText();
}
