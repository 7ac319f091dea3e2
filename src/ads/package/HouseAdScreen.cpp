/*
 * Builds the house ads' interstitial, video and banner strip out of engine objects, and ends the
 * two full-screen ones. A screen ends either through Close (button or back key) or through the
 * countdown in Update; both set m_closed first, so at most one of closedEarly and ranOut is
 * called, and only once. The builders return the live screen, and the caller then attaches the
 * callbacks it wants.
 */
#include "ads/package/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "ads/package/HouseBannerStrip.h"
#include "engine/Engine.h"
#include "engine/UiBuilders.h"
#include "engine/Widgets.h"

using namespace engine;

namespace ads {
namespace {

constexpr Color kInk = Color::Rgb255(64, 44, 84);
constexpr Color kAccent = Color::Rgb255(255, 112, 67);
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSponsorInk = Color::Rgb255(120, 108, 134);
constexpr char16_t kName[] = u"Pictile";

using build::Box;
using build::Icon;
using build::OnTap;
using build::Place;

// A caption that shows one of the ad's texts.
Text& Label(Object& parent, std::string name, float x, float y, float w, float h, float size,
            Color color, std::u16string_view text, Align align = Align::Center) {
  Text& label = build::Label(parent, std::move(name), x, y, w, h, size, color, align);
  label.text = text;
  return label;
}

// A full-screen root object on the top layer, kept across scenes.
Object& FullScreen(std::string name, Color shade) {
  Object& root = Place(Engine::Get().SceneRoot(), std::move(name), kCanvasWidth / 2,
                       kCanvasHeight / 2, kCanvasWidth, kCanvasHeight);
  root.layer = Layer::Ad;
  Box(root, shade, 0).backdrop = true;  // over the whole window
  Engine::Get().KeepAcrossScenes(root);
  return root;
}

void CloseButton(Object& parent, std::string name, float x, float y, HouseAdScreen& screen) {
  Object& close = Place(parent, std::move(name), x, y, 110, 110);
  // The radius of 55 is half the side of 110, which rounds the box into a circle; the video's ring
  // does the same with 110 and 220.
  Box(close, Color::Rgb255(140, 122, 170), 55, true);
  Label(close, "Caption", 0, 2, 110, 110, 60, kWhite, u"\u2715");
  // The handler keeps a reference to the screen, so the button has to sit under the screen's own
  // root, as it does in both builders, and go with it.
  OnTap(close, [&screen] { screen.Close(); });
}

}  // namespace

void HouseAdScreen::Close() {
  if (m_closed) return;
  m_closed = true;
  if (closedEarly) closedEarly();
  GetObject().Destroy();
}

bool HouseAdScreen::OnBack() {
  // A second call finds m_closed set and does nothing, yet the key still counts as handled.
  Close();
  return true;
}

void HouseAdScreen::ShowCounter() {
  if (!counter) return;
  // Rounded up, so that a second shows until it is over: 4.98 gives "5", 0.3 gives "1", and no "0"
  // appears while time is left.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(countdown)));
  counter->text = {seconds.begin(), seconds.end()};
}

void HouseAdScreen::Update(float dtSec) {
  // A countdown that starts at 0 means there is none: such a screen never reaches ranOut and stays
  // until Close.
  if (m_closed || countdown <= 0) return;
  countdown -= dtSec;
  if (countdown > 0) {
    ShowCounter();
    return;
  }
  // Set before the callback, so that a Close called from within ranOut cannot report an early
  // close as well.
  m_closed = true;
  if (ranOut) ranOut();
  GetObject().Destroy();
}

HouseAdScreen& BuildInterstitialScreen(const HouseAdTexts& texts) {
  Object& root = FullScreen("AdInterstitial", {0.12f, 0.08f, 0.16f, 0.8f});
  // Countdown and counter keep their defaults here, 0 and null, so only the close button or the
  // back key ends this screen.
  auto& screen = root.Add<HouseAdScreen>();
  Object& card = Place(root, "Card", 0, 0, 920, 1320);
  Box(card, kWhite, 56, true);
  Label(card, "Sponsor", -210, -600, 440, 60, 40, kSponsorInk, texts.sponsor, Align::Left);
  Icon(card, "Photo", 0, -250, 800, 600, "Level_3/image/1");
  Label(card, "Name", 0, 150, 800, 130, 110, kInk, kName);
  Label(card, "Slogan", 0, 300, 760, 160, 52, kInk, texts.slogan).balance = true;
  Object& play = Place(card, "Play", 0, 500, 620, 140);
  Box(play, kAccent, 70, true);
  Label(play, "Caption", 0, 0, 580, 140, 60, kWhite, texts.playNow).wrap = false;
  CloseButton(card, "InterstitialClose", 380, -580, screen);
  return screen;
}

HouseAdScreen& BuildVideoScreen(float seconds, const HouseAdTexts& texts) {
  Object& root = FullScreen("AdVideo", Color::Rgb255(30, 22, 40));
  auto& screen = root.Add<HouseAdScreen>();
  Icon(root, "Photo", 0, -380, 1000, 750, "Level_5/image/1");
  Label(root, "Name", 0, 120, 900, 130, 110, kWhite, kName);
  Label(root, "Slogan", 0, 260, 860, 150, 50, kWhite, texts.slogan).balance = true;
  Object& ring = Place(root, "Countdown", 0, 560, 220, 220);
  Box(ring, kAccent, 110, true);
  screen.counter = &Label(ring, "Seconds", 0, 4, 200, 200, 110, kWhite, u"");
  Label(root, "Reward", 0, 730, 900, 80, 44, kWhite, texts.reward);
  CloseButton(root, "AdVideoClose", 440, -860, screen);
  // Has to come before ShowCounter, which reads it; the full time then stands in the ring from the
  // start instead of an empty caption.
  screen.countdown = seconds;
  screen.ShowCounter();
  return screen;
}

Object& BuildBannerStrip(AdSize size, std::shared_ptr<const BannerState> state,
                         const HouseAdTexts& texts) {
  // Three canvas pixels a unit, at the bottom of the screen.
  const float w = static_cast<float>(size.width) * 3;
  // The standard 320 x 50 banner becomes 960 x 150 canvas pixels.
  const float h = static_cast<float>(size.height) * 3;
  // The position is the strip's centre, hence the half height: at 150 high the centre lies 28 + 75
  // = 103 above the bottom edge of the canvas.
  Object& strip = Place(Engine::Get().SceneRoot(), "AdBanner", kCanvasWidth / 2,
                        kCanvasHeight - kBannerMargin - h / 2, w, h);
  strip.layer = Layer::Banner;
  // Invisible at first, since the strip may be built before its content has loaded.
  strip.alpha = 0;
  Box(strip, kWhite, 24, true);
  // The component shares ownership of the state, so it can still read the flags after the banner
  // view is gone.
  strip.Add<HouseBannerStrip>(std::move(state));
  // The photo, with the mark that says it is an ad across its top.
  const float photoX = -w / 2 + 114;
  Icon(strip, "Photo", photoX, 0, 170, 128, "Level_0/image/1");
  Object& sponsor = Place(strip, "Sponsor", photoX, -h / 2 + 30, 212, 44);
  Box(sponsor, Color::Rgb255(255, 255, 255, 225), 14);
  Label(sponsor, "Caption", 0, 2, 204, 44, 36, kSponsorInk, texts.sponsor).wrap = false;
  // The name and the line, between the photo and the button; the line takes two rows at most.
  const float textX = -w / 2 + 232, textW = w - 232 - 250;
  // Offsets run from the strip's centre. At a width of 960 the sponsor mark ends at -260, the text
  // spans -248 to 230 and the button starts at 240, so widening one of them means moving its
  // neighbours.
  Label(strip, "Name", textX + textW / 2, -40, textW, 60, 52, kInk, kName, Align::Left);
  Label(strip, "Slogan", textX + textW / 2, 28, textW, 84, 36, kInk, texts.banner, Align::Left)
      .balance = true;
  Object& play = Place(strip, "Play", w / 2 - 130, 0, 220, 96);
  Box(play, kAccent, 48, true);
  Label(play, "Caption", 0, 0, 200, 96, 40, kWhite, texts.play).wrap = false;
  Engine::Get().KeepAcrossScenes(strip);
  return strip;
}

}  // namespace ads
