/*
 * Takes the language from the save file or from a tap and publishes it in
 * Translation::languageindex. Start builds one button per entry of Translation::language, and a
 * tap runs Choose, which stores the index and loads the start scene.
 */
#include "text/LanguageButton.h"

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "play/CreateButtonWithText.h"
#include "sound/SoundMain.h"
#include "state/SavesXMLLogic.h"
#include "state/SceneIndex.h"
#include "state/Translation.h"

void LanguageButton::Start() {
  if (SavesXMLLogic::Exists()) {
    saves.LoadSave();
    // Any program may have written the file: a language the tables lack asks again.
    const bool known = saves.lanindex >= 0 && saves.lanindex < Translation::kLanguages;
    Translation::languageindex = known ? saves.lanindex : -1;
    // Start runs on after this call, so the buttons are built in this case too.
    if (Translation::languageindex != -1) engine::Engine::Get().LoadScene(kStartScene);
    engine::Log::Info(std::to_string(saves.lanindex) + " lan");
  } else {
    saves.ValueSave();
  }
  CreateButtonWithText::howmanytiles = 0;
  if (col.empty()) return;
  for (int32_t i = 0; i < static_cast<int32_t>(Translation::language.size()); ++i) {
    // Colours wrap: with three in col, the fourth button takes col[0] again.
    if (indexcolor < 0 || indexcolor >= static_cast<int32_t>(col.size())) indexcolor = 0;
    InstantiateLanguage(Translation::language[static_cast<size_t>(i)], i,
                        col[static_cast<size_t>(indexcolor)]);
    ++indexcolor;
  }
}

void LanguageButton::InstantiateLanguage(const std::u16string& lantext, int32_t index,
                                         engine::Color color) {
  if (!langTransform || !langPrefab) return;
  engine::Object& button = engine::Engine::Get().Instantiate(langPrefab, *langTransform);
  if (auto* text = button.Find<engine::Text>()) text->text = lantext;
  if (auto* picture = button.Find<engine::Picture>()) picture->color = color;
  if (auto* tap = button.Find<engine::Button>())
    tap->AddTapHandler([this, index] { Choose(index); });
}

void LanguageButton::Choose(int32_t index) {
  engine::Log::Info(std::to_string(index));
  SoundMain::ClickSound(0);
  Translation::languageindex = index;
  // Loaded before lanindex is set: a load afterwards would put the stored language back, and the
  // save would lose the choice.
  saves.LoadSave();
  saves.lanindex = index;
  saves.ValueSave();
  engine::Engine::Get().LoadScene(kStartScene);
}
