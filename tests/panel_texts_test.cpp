/*
 * Plays through levels in different languages and compares the texts the widgets hold with the
 * expected wording. Each case sets the language before opening its level, then taps or assembles
 * words until the panel in question can be read. Praise is picked from several phrases, so one
 * test accepts any of a language's phrases and another repeats the level until all five of one
 * language have appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Utf.h"
#include "engine/Widgets.h"
#include "hints/HintPanelWindow.h"
#include "state/SaveValue.h"
#include "state/Translation.h"
#include "support/PlayScreen.h"

namespace {

// The hint panel's texts don't depend on the words, so one word repeated twenty times will do.
const std::vector<std::u16string> kLevel(20, u"word");

std::string Utf8(const std::u16string& text) {
  return base::ToUtf8(text);
}

using PanelTexts = PlayScreen;

// Each case lists ten texts: the title, then three for each of the three offers.
TEST_F(PanelTexts, TheHintPanelInEveryLanguage) {
  struct Case {
    int language;
    std::vector<std::string> texts;  // title, then headline, sub-line and price of each offer
  };
  const Case cases[] = {
      {0,
       {"HELP", "REVEAL", "one square", "60", "REVEAL", "one word", "180", "SHUFFLE", "all squares",
        "free"}},
      {1,
       {"AIDE", "DÉVOILER", "une tuile", "60", "DÉVOILER", "un mot", "180", "MÉLANGER",
        "toutes les tuiles", "gratuit"}},
      {2,
       {"ПОДСКАЗКА", "ПОКАЗАТЬ", "одну клетку", "60", "ПОКАЗАТЬ", "одно слово", "180",
        "ПЕРЕТАСОВАТЬ", "все клетки", "даром"}},
      {3,
       {"AYUDA", "REVELAR", "un cuadrado", "60", "REVELAR", "una palabra", "180", "MEZCLAR",
        "todo cuadrado", "gratuito"}},
      {4,
       {"AJUDA", "MOSTRAR", "um quadrado", "60", "MOSTRAR", "uma palavra", "180", "MISTURAR",
        "tudo quadrado", "grátis"}},
      {5,
       {"HILFE", "ZEIGEN", "ein Quadrat", "60", "ZEIGEN", "ein Wort", "180", "MISCHEN",
        "alle Quadrate", "kostenlos"}},
      {6,
       {"ASSISTENZA", "RIVELARE", "un quadrato", "60", "RIVELARE", "una parola", "180", "MESCOLARE",
        "tutti i quadrati", "gratis"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Translation::languageindex = c.language;
    // The language is set before the level opens, so the panels are built and filled under it.
    Open(kLevel, 0);
    Seconds(0.5);
    // The rules cover the first level, index 0, so they are dismissed before the hint button is
    // tapped, with half a second of game time on either side.
    Tap("OkButton");
    Seconds(0.5);
    Tap("HintButton");
    auto& window = *Named("HintPanel").Get<HintPanelWindow>();
    // Collected in the order of the expected list: offer k starts at index 1 + 3k, so the last
    // price, for k = 2, is at index 9.
    std::vector<std::string> shown = {Utf8(window.PanelText->text)};
    for (size_t k = 0; k < 3; ++k)
      for (engine::Text* text : {window.BigText[k], window.SmallText[k], window.CoinsText[k]})
        shown.push_back(Utf8(text->text));
    EXPECT_EQ(shown, c.texts);
  }
}

// Covers language indices 0, 2, 3 and 5, reading the rules when the level opens and the other
// dialogs once it has been solved.
TEST_F(PanelTexts, TheDialogsInEveryLanguage) {
  struct Case {
    int language;
    std::vector<std::string> rules;  // title, text, button
    std::vector<std::string> rate;   // title, text, rate, close
    std::string next;
    std::vector<std::string> praise;
  };
  const Case cases[] = {
      {0,
       {"RULES",
        "Find all words using photos as hints.\n\nTap a photo to zoom in for a closer look.", "OK"},
       {"RATE", "If you like this game,\nplease rate it", "RATE", "CLOSE"},
       "NEXT",
       {"Excellent!", "Perfect!", "Well done!", "Good job!"}},
      {2,
       {"ПРАВИЛА",
        "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его "
        "увеличить.",
        "ОК"},
       {"ОТЗЫВ", "Если игра понравилась, напиши отзыв", "ОТЗЫВ", "ЗАКРЫТЬ"},
       "ДАЛЬШЕ",
       {"Отлично!", "Замечательно!", "Успех!", "Браво!"}},
      {3,
       {"REGLAS",
        "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque "
        "en cualquier fotografía para verla más grande.",
        "OK"},
       {"CRITICAR", "Si les gusta este juego, por favor, denos su opinión", "CRITICAR", "CERRAR"},
       "SIGUIENTE",
       {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"}},
      {5,
       {"REGELN",
        "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\n"
        "Tippen Sie auf ein Foto, um es zu vergrößern.",
        "OK"},
       {"BEWERTEN", "Wenn Ihnen dieses Spiel spass macht, bewerten Sie es", "BEWERTEN",
        "SCHLIESSEN"},
       "NÄCHSTE",
       {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Good job!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Translation::languageindex = c.language;
    // Four words, matching the four that the loop below assembles to finish the level.
    Open({u"cat", u"dog", u"sun", u"moon"}, 0);
    // The path is relative to the named panel. Find also looks below the object it is called on,
    // so a button's path yields the label inside it.
    auto text = [&](const std::string& panel, const std::string& path) {
      return Utf8(Named(panel).FindPath(path)->Find<engine::Text>()->text);
    };
    // The rules are read before OK is tapped, while their dialog is still up.
    EXPECT_EQ((std::vector<std::string>{text("ReglasPanel", "Window/Title"),
                                        text("ReglasPanel", "Window/Text"),
                                        text("ReglasPanel", "Window/OkButton")}),
              c.rules);
    Seconds(0.5);
    Tap("OkButton");
    Seconds(0.5);
    for (int word = 0; word < 4; ++word) {
      Assemble(word);
      Seconds(0.4);
    }
    EXPECT_EQ((std::vector<std::string>{
                  text("RatePanel", "Window/Title"), text("RatePanel", "Window/Text"),
                  text("RatePanel", "Window/RateButton"), text("RatePanel", "Window/LaterButton")}),
              c.rate);
    EXPECT_EQ(text("LevelComletedPanel", "Window/NextButton"), c.next);
    // Which phrase appears is left to chance, so membership in the language's list is all that can
    // be asked; the phrase is printed if it is unknown.
    const std::string praise = text("LevelComletedPanel", "Window/bravoText");
    EXPECT_NE(std::find(c.praise.begin(), c.praise.end(), praise), c.praise.end()) << praise;
  }
}

// Language 3 has five phrases. Up to 40 rounds are played with seeds 0, 1, 2 and so on, stopping
// once five different ones have been seen.
TEST_F(PanelTexts, EveryPraiseOfALanguageComesUp) {
  std::set<std::string> seen;
  for (int round = 0; round < 40 && seen.size() < 5; ++round) {
    // The test framework runs SetUp once per test, so each further round calls it by hand for a
    // fresh start. Language and seed are set after it and before Open, so that they hold for the
    // new level.
    SetUp();
    Translation::languageindex = 3;
    seed = static_cast<uint64_t>(round);
    // Level index 1 opens without the rules, so there is no dialog to dismiss before assembling.
    Open({u"cat", u"dog", u"sun", u"moon"}, 1);
    for (int word = 0; word < 4; ++word) {
      Assemble(word);
      Seconds(0.4);
    }
    // A set ignores repeats, so only new phrases bring the loop closer to its end.
    seen.insert(Utf8(Named("bravoText").Find<engine::Text>()->text));
  }
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
