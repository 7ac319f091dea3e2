/*
 * Fills the hint panel with captions and prices in the current language, then reacts to what
 * became of each offer. The three offers keep one order throughout: small hint, big hint, shuffle;
 * the text arrays, the table columns and the offer number passed to Answer all follow it. Start
 * builds the message table that SayCoinsShort reads later, so it has to run before an offer is
 * answered.
 */
#include "hints/HintPanelWindow.h"

#include "base/TextOps.h"
#include "dialogs/PanelPattern.h"
#include "engine/AnimationPlayer.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

namespace {

constexpr const char* kRefused = "Price_refused";

}  // namespace

void HintPanelWindow::Start() {
  const int32_t big = Translation::CoinLookup(Translation::bigcoi);
  const int32_t small = Translation::CoinLookup(Translation::smallcoi);
  // Rows are picked by Translation::languageindex, so their order must match the language
  // numbering, and a new language needs a row in each of the three tables.
  m_hbBigText = {{
      {u"REVEAL", u"REVEAL", u"SHUFFLE"},
      {u"DÉVOILER", u"DÉVOILER", u"MÉLANGER"},
      {u"ПОКАЗАТЬ", u"ПОКАЗАТЬ", u"ПЕРЕТАСОВАТЬ"},
      {u"REVELAR", u"REVELAR", u"MEZCLAR"},
      {u"MOSTRAR", u"MOSTRAR", u"MISTURAR"},
      {u"ZEIGEN", u"ZEIGEN", u"MISCHEN"},
      {u"RIVELARE", u"RIVELARE", u"MESCOLARE"},
  }};
  m_hbSmallText = {{
      {u"one square", u"one word", u"all squares"},
      {u"une tuile", u"un mot", u"toutes les tuiles"},
      {u"одну клетку", u"одно слово", u"все клетки"},
      {u"un cuadrado", u"una palabra", u"todo cuadrado"},
      {u"um quadrado", u"uma palavra", u"tudo quadrado"},
      {u"ein Quadrat", u"ein Wort", u"alle Quadrate"},
      {u"un quadrato", u"una parola", u"tutti i quadrati"},
  }};
  // The second column is the longer message, for when the video button is visible.
  m_shortText = {{
      {u"Not enough coins!", u"Not enough coins!\nTap +15 to get more"},
      {u"Pas assez de pi\u00e8ces\u00a0!",
       u"Pas assez de pi\u00e8ces\u00a0!\nAppuyez sur +15 pour en gagner"},
      {u"Не хватает монет!", u"Не хватает монет!\nНажми +15, чтобы получить ещё"},
      {u"¡No hay monedas suficientes!", u"¡No hay monedas suficientes!\nToque +15 para ganar más"},
      {u"Moedas insuficientes!", u"Moedas insuficientes!\nToque em +15 para ganhar mais"},
      {u"Nicht genug Münzen!", u"Nicht genug Münzen!\nTippen Sie auf +15 für mehr"},
      {u"Monete insufficienti!", u"Monete insufficienti!\nTocca +15 per averne altre"},
  }};
  if (ShortCoins) ShortCoins->SetActive(false);
  if (HintPanel) OpenPanel(*HintPanel);
  if (PanelText) PanelText->text = Translation::Text(Translation::m_help);
  const int32_t language = Translation::languageindex;
  // Without a valid language the panel still opens, but captions and prices stay as they were,
  // since the index would fall outside the tables.
  if (language < 0 || language >= Translation::kLanguages) return;
  for (size_t k = 0; k < 3; ++k) {
    if (BigText[k]) BigText[k]->text = m_hbBigText[static_cast<size_t>(language)][k];
    if (SmallText[k]) SmallText[k]->text = m_hbSmallText[static_cast<size_t>(language)][k];
  }
  if (CoinsText[0]) CoinsText[0]->text = DecimalText(small);
  if (CoinsText[1]) CoinsText[1]->text = DecimalText(big);
  if (CoinsText[2]) CoinsText[2]->text = Translation::Text(Translation::m_free);
}

void HintPanelWindow::Close() {
  if (HintPanel) HintPanel->SetActive(false);
  if (ShortCoins) ShortCoins->SetActive(false);
}

void HintPanelWindow::CloseWithAnim() {
  if (HintPanel) PlayPanelClip(*HintPanel, "HintPanel_close");
}

// The offer number is checked before it picks a price line, so a refusal with a number outside 0
// to 2 does nothing.
void HintPanelWindow::Answer(int offer, HintLogic::Outcome outcome) {
  if (outcome == HintLogic::Outcome::Done) {
    CloseWithAnim();
  } else if (outcome == HintLogic::Outcome::NoCoins && offer >= 0 && offer < 3 &&
             CoinsText[static_cast<size_t>(offer)]) {
    // The price line's own player, or the nearest one above it that holds the clip.
    for (engine::Object* o = &CoinsText[static_cast<size_t>(offer)]->GetObject(); o;
         o = o->Parent())
      if (auto* player = o->Get<engine::AnimationPlayer>(); player && player->HasClip(kRefused)) {
        // Only the nearest player holding the clip is started; the search ends there so that
        // players further up stay still.
        player->Play(kRefused);
        break;
      }
    SayCoinsShort();
  }
}

void HintPanelWindow::SayCoinsShort() {
  const int32_t language = Translation::languageindex;
  if (!ShortCoins || !shortText || language < 0 || language >= Translation::kLanguages) return;
  // The button counts as shown only if its parents are active too, so the message never points to
  // a button on a hidden panel.
  const bool video = videoButton && videoButton->ActiveInHierarchy();
  shortText->text = m_shortText[static_cast<size_t>(language)][video ? 1 : 0];
  // The clip hides this object when it ends, so it is activated again before each play.
  ShortCoins->SetActive(true);
  if (auto* player = ShortCoins->Get<engine::AnimationPlayer>()) player->Play(kShortClip);
}
