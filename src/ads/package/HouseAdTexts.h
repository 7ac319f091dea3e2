#pragma once
#include <string_view>

namespace ads {

// What the house ads say, in one language.
struct HouseAdTexts {
  std::u16string_view sponsor;  // the small mark that says it is an ad
  std::u16string_view slogan;   // the interstitial's and the video's line
  std::u16string_view banner;   // the banner's line
  std::u16string_view play;     // the banner's button
  std::u16string_view playNow;  // the interstitial's button
  std::u16string_view reward;   // under the video's countdown
};

// The texts for a language given as a device does: an ISO 639-1 code or a locale name
// ("fr", "pt_BR.UTF-8", "de-AT"); English for a language the ads do not speak.
const HouseAdTexts& HouseAdTextsFor(std::string_view language);

}  // namespace ads
