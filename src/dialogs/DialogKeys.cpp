/*
 * Turns keys into taps on a dialog's buttons or a call to close. Each path returns true, which
 * ends the offer of the key here, even when nothing was done with it.
 */
#include "dialogs/DialogKeys.h"

#include "base/TextOps.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

bool DialogKeys::OnKey(const engine::KeyEvent& key) {
  if (GetObject().WorldAlpha() <= 0) return true;
  if (key.name == engine::KeyEvent::Name::Enter) {
    if (mainButton && mainButton->interactable) mainButton->Tap();
  } else if (key.name == engine::KeyEvent::Name::Text) {
    for (const char16_t unit : ToUpperUnits(key.text)) {
      // A digit gives its button's index, '3' gives 2; other characters give 99, which the bounds
      // check turns away while there are fewer than 100 choices.
      const size_t choice = unit >= u'1' && unit <= u'9' ? static_cast<size_t>(unit - u'1') : 99;
      if (choice < choices.size() && choices[choice] && choices[choice]->interactable) {
        choices[choice]->Tap();
        return true;
      }
      if (closeKeys.find(unit) != std::u16string::npos && close) {
        close();
        return true;
      }
    }
  }
  return true;
}
