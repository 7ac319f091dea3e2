/*
 * Draws coloured letter tiles and spells the game's title with four of them. LetterTile derives
 * radius and border from the height and the label's edge from the font size, so tiles of different
 * sizes keep their look.
 */
#include "scenes/TitleTiles.h"

#include <iterator>

#include "engine/AnimationPlayer.h"
#include "engine/Widgets.h"
#include "scenes/Ui.h"
#include "state/Translation.h"

using namespace engine;

Object& LetterTile(Object& parent, std::string name, float x, float y, float w, float h,
                   std::u16string letters, size_t colour, float fontSize) {
  Object& tile = ui::Place(parent, std::move(name), x, y, w, h);
  // colour is not range-checked here; it must be a valid index in both colour tables.
  ui::Box(tile, Translation::fullImCol[colour], h * 0.25f, true);
  auto& border = tile.Add<Outline>();
  border.effectColor = Translation::borderImCol[colour];
  border.width = h * 0.035f;
  Text& label = ui::Label(tile, "Letters", 0, 3, w - 24, h, fontSize, {1, 1, 1, 1});
  label.text = std::move(letters);
  label.wrap = false;
  label.outlineColor = Translation::borderImCol[colour];
  label.outlineWidth = fontSize * 0.06f;
  return tile;
}

void BuildTitleTiles(Object& canvas, float y) {
  Object& title = ui::Place(canvas, "Title", 0, y, 980, 220);
  const std::u16string pieces[] = {u"PI", u"CT", u"IL", u"E"};
  const float w = 214, h = 158, gap = 20, lift[] = {-14, 10, -6, 14};
  for (size_t i = 0; i < std::size(pieces); ++i) {
    // Centres the row: x is -351, -117, 117 and 351, and the row is 916 wide inside the 980 title.
    const float x = (static_cast<float>(i) - 1.5f) * (w + gap);
    // Picks colours 1, 3, 5 and 7, so the tables need at least eight entries.
    Object& tile = LetterTile(title, "TitleTile", x, lift[i], w, h, pieces[i], i * 2 + 1, 104);
    const float at = 0.08f * static_cast<float>(i);
    // The second key holds scale 0 until the tile's turn: the last one waits 0.24 s and is full
    // size at 0.59 s.
    tile.Add<AnimationPlayer>().AddClip(
        {"Title_start",
         at + 0.35f,
         {{"", Channel::Scale, {{0, 0}, {at, 0}, {at + 0.35f, 1, Ease::OutBack}}}},
         {}});
    tile.Get<AnimationPlayer>()->autoPlay = "Title_start";
  }
}
