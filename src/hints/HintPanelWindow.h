#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "hints/HintLogic.h"
#include "state/Translation.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The offer of the three hints with their prices, in the current language.
class HintPanelWindow final : public engine::Component {
 public:
  using Row = std::array<std::u16string, 3>;

  engine::Object* HintPanel = nullptr;
  std::array<Row, Translation::kLanguages> m_hbBigText;
  std::array<Row, Translation::kLanguages> m_hbSmallText;
  engine::Text* PanelText = nullptr;
  std::array<engine::Text*, 3> BigText{};
  std::array<engine::Text*, 3> SmallText{};
  std::array<engine::Text*, 3> CoinsText{};
  // The line that tells, for a moment, that coins are short; with the video button shown, that
  // it earns more. ShortCoins holds it and plays kShortClip, which hides it at its end.
  static constexpr const char* kShortClip = "ShortCoins_show";
  std::array<std::array<std::u16string, 2>, Translation::kLanguages> m_shortText;
  engine::Object* ShortCoins = nullptr;
  engine::Text* shortText = nullptr;
  engine::Object* videoButton = nullptr;

  void Close();
  void CloseWithAnim();
  // After an offer: a hint carried out closes the panel; one refused for want of coins
  // flashes and shakes the offer's price and says that coins are short; anything else leaves the
  // panel as it is.
  void Answer(int offer, HintLogic::Outcome outcome);

 protected:
  void Start() override;

 private:
  void SayCoinsShort();
};
