/*
 * Picks one of seven fixed sets of ad texts by a linear search on the language code. The table and
 * the literals its views point to are constants that live as long as the program, so callers may
 * keep the returned reference.
 */
#include "ads/package/HouseAdTexts.h"

#include <array>
#include <utility>

namespace ads {
namespace {

// Written for each language as a player of that language would read them; French puts a
// no-break space before "?".
constexpr std::array<std::pair<std::string_view, HouseAdTexts>, 7> kTexts = {{
    {"en",
     {u"Ad", u"Four words, one photo. Can you guess them all?", u"Guess the words in the photos",
      u"Play", u"Play now", u"Your coins come when the video ends"}},
    {"fr",
     {u"Annonce", u"Quatre mots, une photo. Saurez-vous tous les deviner\u00a0?",
      u"Devinez les mots cachés dans les photos", u"Jouer", u"Jouer maintenant",
      u"Vos pièces arrivent à la fin de la vidéo"}},
    {"ru",
     {u"Реклама", u"Четыре слова, одно фото. Угадаешь все?", u"Угадай слова по фотографиям",
      u"Играть", u"Играть сейчас", u"Монеты начислятся, когда видео закончится"}},
    {"es",
     {u"Anuncio", u"Cuatro palabras, una foto. ¿Las adivinas todas?",
      u"Adivina las palabras de las fotos", u"Jugar", u"Jugar ahora",
      u"Tus monedas llegan al terminar el vídeo"}},
    {"pt",
     {u"Anúncio", u"Quatro palavras, uma foto. Você consegue adivinhar todas?",
      u"Adivinhe as palavras nas fotos", u"Jogar", u"Jogar agora",
      u"Suas moedas chegam quando o vídeo terminar"}},
    {"de",
     {u"Anzeige", u"Vier Wörter, ein Foto. Erraten Sie alle?",
      u"Erraten Sie die Wörter auf den Fotos", u"Spielen", u"Jetzt spielen",
      u"Ihre Münzen gibt es am Ende des Videos"}},
    {"it",
     {u"Annuncio", u"Quattro parole, una foto. Riesci a indovinarle tutte?",
      u"Indovina le parole nelle foto", u"Gioca", u"Gioca ora",
      u"Le monete arrivano alla fine del video"}},
}};

}  // namespace

// Keeps what stands before the first separator: "pt_BR.UTF-8" gives "pt", and "fr", which has
// none, stays whole. The result refers to the table and not to the argument, so a temporary string
// may be passed.
const HouseAdTexts& HouseAdTextsFor(std::string_view language) {
  // The language is what comes before a region, an encoding or a variant.
  const std::string_view code = language.substr(0, language.find_first_of("_-.@"));
  // The match is exact and case-sensitive; an empty name matches no key.
  for (const auto& [key, texts] : kTexts)
    if (code == key) return texts;
  // The fallback is the first entry, so English has to stay at the head of the table.
  return kTexts[0].second;
}

}  // namespace ads
