/*
 * Each frame, Update polls SavesXMLLogic for the save state, times how long a write stays pending,
 * and lets Show decide whether the line is visible and in which language.
 */
#include "menus/SaveStatusLine.h"

#include "engine/Object.h"
#include "engine/Widgets.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

void SaveStatusLine::Start() {
  Show();
}

void SaveStatusLine::Update(float dtSec) {
  m_unconfirmedSec = SavesXMLLogic::Status() == SaveStatus::Saving ? m_unconfirmedSec + dtSec : 0;
  Show();
  if (line && line->ActiveSelf()) m_shownSec += dtSec;
}

void SaveStatusLine::Show() {
  if (!line || !text) return;
  const SaveStatus status = SavesXMLLogic::Status();
  const bool unsaved = status == SaveStatus::NotSaved ||
                       (status == SaveStatus::Saving && m_unconfirmedSec >= kSavingGraceSec);
  line->SetActive(unsaved);
  if (!unsaved) {
    m_shownSec = 0;
    return;
  }
  const int32_t language = Translation::languageindex;
  const bool chosen = !everyLanguage && language >= 0 && language < Translation::kLanguages;
  // At 6 s, 6 / 2.5 truncates to 2, which the modulo wraps to a valid language; hiding the line
  // restarts the cycle at 0.
  const auto turn = static_cast<size_t>(m_shownSec / kSecondsPerLanguage) % Translation::kLanguages;
  text->text = Translation::m_notSaved[chosen ? static_cast<size_t>(language) : turn];
}
