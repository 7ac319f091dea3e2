/*
 * Pins the interface labels in seven languages and the lookup that picks one of them. Labels()
 * pairs each table in Translation with the texts expected, and the first test compares them entry
 * by entry as UTF-8. The second sets the global language index and reads through
 * Translation::Text, including indexes that name no language. The order of the languages ties it
 * all together: English, French, Russian, Spanish, Portuguese, German, Italian, counted from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"

namespace {

// Each label as the player reads it, English to Italian; "\n" is a line break.
struct Label {
  // Used just to tell in a failure message which label is wrong.
  const char* name;
  // A reference to the table itself, not a copy, so the test reads what Translation holds when it
  // runs. It also means a Label can be copied but not assigned.
  const Translation::Texts& texts;
  // One text for each language, in UTF-8, placed by language index: entry 2 is Russian and entry 5
  // German. A text put in the wrong place shows up as a mismatch in two languages.
  std::vector<std::string> expected;
};

// Built on the first call and kept until the program ends, so the reference handed out stays
// valid.
const std::vector<Label>& Labels() {
  static const std::vector<Label> labels = {
      {"m_level",
       Translation::m_level,
       {"level", "niveau", "уровень", "nivel", "nível", "Ebene", "livello"}},
      {"m_chooseLevel",
       Translation::m_chooseLevel,
       {"choose level", "choisir niveau", "выбери уровень", "eligir el nivel", "escolher o nível",
        "Ebene wählen", "scegliere il livello"}},
      {"m_solved",
       Translation::m_solved,
       {"solved", "mot", "найдено", "resuelto", "resolvido", "gelöst", "risolto"}},
      {"m_of", Translation::m_of, {"of", "de", "из", "de", "de", "von", "di"}},
      {"m_play",
       Translation::m_play,
       {"PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIEL", "GIOCARE"}},
      {"m_help",
       Translation::m_help,
       {"HELP", "AIDE", "ПОДСКАЗКА", "AYUDA", "AJUDA", "HILFE", "ASSISTENZA"}},
      {"m_free",
       Translation::m_free,
       {"free", "gratuit", "даром", "gratuito", "grátis", "kostenlos", "gratis"}},
      {"m_ok", Translation::m_ok, {"ok", "ok", "ок", "ok", "ok", "ok", "ok"}},
      {"m_rules",
       Translation::m_rules,
       {"RULES", "RÈGLEMENTS", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO"}},
      {"m_rate",
       Translation::m_rate,
       {"RATE", "CRITIQUER", "ОТЗЫВ", "CRITICAR", "AVALIAR", "BEWERTEN", "CRITICARE"}},
      {"m_close",
       Translation::m_close,
       {"CLOSE", "FERMER", "ЗАКРЫТЬ", "CERRAR", "ENCERRAR", "SCHLIESSEN", "TERMINARE"}},
      {"m_nxt",
       Translation::m_nxt,
       {"NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE"}},
      {"m_reset",
       Translation::m_reset,
       {"RESET", "RESET", "ОЧИСТИТЬ", "RESET", "RESETAR", "ZURÜCKSTELLEN", "RESET"}},
      {"ourgame",
       Translation::ourgame,
       {"Our other games", "Nos autres jeux", "Наши другие игры", "Nuestros otros juegos",
        "Nossos outros jogos", "Unsere anderen Spiele", "I nostri altri giochi"}},
      {"m_helpText",
       Translation::m_helpText,
       {"Find all words using photos as hints.\n\nTap a photo to zoom in for a closer look.",
        "Trouver tous les mots en utilisant les photos comme indices.\n\nAppuyez sur la photo "
        "pour l'agrandir.",
        "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его "
        "увеличить.",
        "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en "
        "cualquier fotografía para verla más grande.",
        "Tente encontrar todas as palavras. Use essas fotos como dicas.\n\nToque em qualquer foto "
        "para ampliá-la.",
        "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\n"
        "Tippen Sie auf ein Foto, um es zu vergrößern.",
        "Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per "
        "ingrandirla."}},
      {"m_rateInvitationStart",
       Translation::m_rateInvitationStart,
       {"If you like this game,\nplease rate it",
        "Si vous aimez ce jeu,\ns.v.p. donnez-nous votre opinion",
        "Если игра понравилась, напиши отзыв",
        "Si les gusta este juego, por favor, denos su opinión",
        "Se você curte esse jogo, por favor avalie",
        "Wenn Ihnen dieses Spiel spass macht, bewerten Sie es",
        "Se ti piace questo gioco,\nper favore dacci il tuo commento"}},
      {"m_eraseWarning",
       Translation::m_eraseWarning,
       {"All progress\nwill be erased!", "Tout progres\nsera effacé!", "Все уровни\nбудут очищены!",
        "¡Todo progreso sera borrado!", "Todo progresso será apagado!",
        "Alle Fortschritte werden gelöscht!", "Tutti i livelli saranno azzerati!"}},
  };
  return labels;
}

TEST(InterfaceTexts, EveryLabelInEveryLanguage) {
  for (const Label& label : Labels()) {
    // This has to be an ASSERT: the loop below indexes expected by language, and a shorter list
    // would be read past its end. A new language therefore stops the test at the first label until
    // each row has its text.
    ASSERT_EQ(label.expected.size(), size_t{Translation::kLanguages}) << label.name;
    for (int language = 0; language < Translation::kLanguages; ++language)
      EXPECT_EQ(base::ToUtf8(label.texts[language]), label.expected[language])
          << label.name << " in language " << language;
  }
}

TEST(InterfaceTexts, LookupFollowsTheCurrentLanguage) {
  GameGlobals globals;
  // Index 2 is Russian. Its "ок" is written in Cyrillic letters, so although it looks like the
  // Latin "ok" of the other languages, the comparison tells them apart.
  Translation::languageindex = 2;
  EXPECT_EQ(base::ToUtf8(Translation::Text(Translation::m_ok)), "ок");
  // The same lookup must follow the new index at once, with nothing to reload in between.
  Translation::languageindex = 5;
  EXPECT_EQ(base::ToUtf8(Translation::Text(Translation::m_nxt)), "NÄCHSTE");
  // The language screen waits with no language chosen; nothing is indexed out of range then.
  for (int none : {-1, 7, 1000}) {
    // -1 lies below the range, 7 is the first index past the seven languages, and 1000 is far
    // outside.
    Translation::languageindex = none;
    // The answer is an empty text, so a label drawn before a language is chosen shows nothing.
    EXPECT_EQ(Translation::Text(Translation::m_play), u"") << none;
  }
}

}  // namespace
