/*
 * Defines the game's constant tables and the small lookups that read them. The language-indexed
 * arrays share one order, English, French, Russian, Spanish, Portuguese, German, Italian, so a
 * single index picks the button name, the line key and the label that belong together. Text and
 * CoinLookup read the shared languageindex and LevelIndex at the moment of the call and check the
 * range. PlusIm and StringEmpty depend on their argument alone.
 */
#include "state/Translation.h"

using engine::Color;

// LanguageButton stores the position in this table in the save file, so reordering entries would
// give existing saves another language. A new language goes at the end of this and the other
// language arrays.
const std::array<std::u16string, Translation::kLanguages> Translation::language = {
    u"English", u"Français", u"Русский", u"Español", u"Português", u"Deutsch", u"Italiano"};
// An entry marks the language of a line in a word file: "s:" at index 3 marks a Spanish word. No
// entry is contained in another, so one position in a line can match at most one.
const std::array<std::u16string, Translation::kLanguages> Translation::langKey = {
    u"e:", u"f:", u"r:", u"s:", u"p:", u"g:", u"i:"};
// Some of these end in another language's langKey: "pr:" (4) ends in "r:" (2). A search therefore
// has to try this table first, as FindKeys in the level checker does.
const std::array<std::u16string, Translation::kLanguages> Translation::langKey2 = {
    u"en:", u"fr:", u"ru:", u"sp:", u"pr:", u"ge:", u"it:"};

const std::array<Color, 8> Translation::fullImCol = {
    Color::Rgb255(255, 121, 231), Color::Rgb255(107, 117, 255), Color::Rgb255(255, 117, 107),
    Color::Rgb255(255, 103, 21),  Color::Rgb255(11, 210, 22),   Color::Rgb255(182, 109, 243),
    Color::Rgb255(9, 199, 251),   Color::Rgb255(255, 244, 52)};
// Entry i is a deeper shade of entry i in fullImCol, so a change of order in one table needs the
// same change in the other.
const std::array<Color, 8> Translation::borderImCol = {
    Color::Rgb255(209, 0, 177), Color::Rgb255(16, 51, 255), Color::Rgb255(255, 28, 16),
    Color::Rgb255(176, 32, 0),  Color::Rgb255(0, 135, 13),  Color::Rgb255(138, 5, 191),
    Color::Rgb255(0, 150, 255), Color::Rgb255(195, 180, 0)};

const std::array<int32_t, 16> Translation::m_points = {3, 4, 4, 5, 5, 5, 6, 6,
                                                       6, 6, 7, 7, 7, 7, 7, 7};
const std::array<int32_t, 16> Translation::smallcoi = {60,  70,  80,  90,  100, 110, 120, 130,
                                                       140, 150, 160, 170, 180, 190, 200, 210};
// Entry i is three times smallcoi's: 180 + 30 × i, so i = 4 gives 300 against 100. Editing one
// table alone ends that ratio.
const std::array<int32_t, 16> Translation::bigcoi = {180, 210, 240, 270, 300, 330, 360, 390,
                                                     420, 450, 480, 510, 540, 570, 600, 630};

const Translation::Texts Translation::m_level = {u"level", u"niveau", u"уровень", u"nivel",
                                                 u"nível", u"Ebene",  u"livello"};
const Translation::Texts Translation::m_chooseLevel = {
    u"choose level",     u"choisir niveau", u"выбери уровень",      u"eligir el nivel",
    u"escolher o nível", u"Ebene wählen",   u"scegliere il livello"};
const Translation::Texts Translation::m_solved = {u"solved",    u"mot",    u"найдено", u"resuelto",
                                                  u"resolvido", u"gelöst", u"risolto"};
const Translation::Texts Translation::m_of = {u"of", u"de", u"из", u"de", u"de", u"von", u"di"};
const Translation::Texts Translation::m_play = {u"PLAY",  u"JOUER", u"ИГРАТЬ", u"JUGAR",
                                                u"JOGAR", u"SPIEL", u"GIOCARE"};
const Translation::Texts Translation::m_help = {u"HELP",  u"AIDE",  u"ПОДСКАЗКА", u"AYUDA",
                                                u"AJUDA", u"HILFE", u"ASSISTENZA"};
const Translation::Texts Translation::m_free = {u"free",   u"gratuit",   u"даром", u"gratuito",
                                                u"grátis", u"kostenlos", u"gratis"};
// The Russian entry is written with Cyrillic letters that look like the Latin ones, so it does not
// compare equal to "ok".
const Translation::Texts Translation::m_ok = {u"ok", u"ok", u"ок", u"ok", u"ok", u"ok", u"ok"};
const Translation::Texts Translation::m_rules = {u"RULES",  u"RÈGLEMENTS", u"ПРАВИЛА",    u"REGLAS",
                                                 u"REGRAS", u"REGELN",     u"REGOLAMENTO"};
const Translation::Texts Translation::m_rate = {u"RATE",    u"CRITIQUER", u"ОТЗЫВ",    u"CRITICAR",
                                                u"AVALIAR", u"BEWERTEN",  u"CRITICARE"};
const Translation::Texts Translation::m_close = {u"CLOSE",    u"FERMER",     u"ЗАКРЫТЬ",  u"CERRAR",
                                                 u"ENCERRAR", u"SCHLIESSEN", u"TERMINARE"};
const Translation::Texts Translation::m_nxt = {u"NEXT",    u"SUIVANT", u"ДАЛЬШЕ",    u"SIGUIENTE",
                                               u"PRÓXIMO", u"NÄCHSTE", u"CONTINUARE"};
const Translation::Texts Translation::m_reset = {
    u"RESET", u"RESET", u"ОЧИСТИТЬ", u"RESET", u"RESETAR", u"ZURÜCKSTELLEN", u"RESET"};
const Translation::Texts Translation::ourgame = {u"Our other games",      u"Nos autres jeux",
                                                 u"Наши другие игры",     u"Nuestros otros juegos",
                                                 u"Nossos outros jogos",  u"Unsere anderen Spiele",
                                                 u"I nostri altri giochi"};
// Neighbouring literals without a comma join into one entry. Dropping the comma between two
// languages would merge their texts, move the later ones up by one and leave the Italian entry
// empty, with no compile error.
const Translation::Texts Translation::m_helpText = {
    u"Find all words using photos as hints.\n\nTap a photo to zoom in for a closer look.",
    u"Trouver tous les mots en utilisant les photos comme indices.\n\nAppuyez sur la photo pour "
    u"l'agrandir.",
    u"Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его "
    u"увеличить.",
    u"Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en "
    u"cualquier fotografía para verla más grande.",
    u"Tente encontrar todas as palavras. Use essas fotos como dicas.\n\nToque em qualquer foto "
    u"para ampliá-la.",
    u"Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen "
    u"Sie auf ein Foto, um es zu vergrößern.",
    u"Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per "
    u"ingrandirla."};
const Translation::Texts Translation::m_rateInvitationStart = {
    u"If you like this game,\nplease rate it",
    u"Si vous aimez ce jeu,\ns.v.p. donnez-nous votre opinion",
    u"Если игра понравилась, напиши отзыв",
    u"Si les gusta este juego, por favor, denos su opinión",
    u"Se você curte esse jogo, por favor avalie",
    u"Wenn Ihnen dieses Spiel spass macht, bewerten Sie es",
    u"Se ti piace questo gioco,\nper favore dacci il tuo commento"};
const Translation::Texts Translation::m_eraseWarning = {
    u"All progress\nwill be erased!",    u"Tout progres\nsera effacé!",
    u"Все уровни\nбудут очищены!",       u"¡Todo progreso sera borrado!",
    u"Todo progresso será apagado!",     u"Alle Fortschritte werden gelöscht!",
    u"Tutti i livelli saranno azzerati!"};
const Translation::Texts Translation::m_notSaved = {
    u"Progress not saved. Free up some storage space.",
    u"Progression non enregistrée. Libérez de l'espace de stockage.",
    u"Прогресс не сохранён. Освободи место на устройстве.",
    u"Progreso no guardado. Libere espacio de almacenamiento.",
    u"Progresso não salvo. Libere espaço de armazenamento.",
    u"Fortschritt nicht gespeichert. Bitte Speicherplatz freigeben.",
    u"Progressi non salvati. Liberare spazio di archiviazione."};

// LanguageButton sets languageindex to -1 while no language is known; the range test turns that
// into the empty text instead of an index outside the array.
const std::u16string& Translation::Text(const Texts& label) {
  // Static because the method returns a reference, which has to outlive the call.
  static const std::u16string none;
  return languageindex >= 0 && languageindex < kLanguages ? label[languageindex] : none;
}

// Clamps LevelIndex to 0..15: with smallcoi, level 3 gives 90, while level 15 and level 40 both
// give 210.
int32_t Translation::CoinLookup(const std::array<int32_t, 16>& table) {
  const int32_t last = static_cast<int32_t>(table.size()) - 1;
  int32_t index = LevelIndex >= last ? last : LevelIndex;
  if (index < 0) index = 0;  // no level is negative; guard the array all the same
  return table[static_cast<size_t>(index)];
}

// Matches the exact stage starts, so 12 gives 3 while 13 and the level's end, 20, give 0. The
// cases are multiples of kWordsPerStage written out, and have to follow if that constant changes.
int32_t Translation::PlusIm(int32_t num1) {
  switch (num1) {
    case 4:
      return 1;
    case 8:
      return 2;
    case 12:
      return 3;
    case 16:
      return 4;
    default:
      return 0;
  }
}

std::u16string Translation::StringEmpty(const std::u16string& word) {
  std::u16string out;
  out.reserve(word.size() * 2);
  for (size_t i = 0; i < word.size(); ++i) {
    out += word[i];
    if (i + 1 < word.size()) out += u' ';
  }
  return out;
}
