#include "scenes/PlayScene.h"

#include "engine/Widgets.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "scenes/Look.h"
#include "scenes/TileTemplate.h"

using namespace engine;

namespace {

Object& Place(Object& parent, std::string name, float x, float y, float w, float h) {
  Object& o = parent.CreateChild(std::move(name));
  o.localPosition = {x, y, 0};
  o.size = {w, h};
  return o;
}

}  // namespace

void BuildPlayScene(Object& root) {
  Object& canvas = Place(root, "Canvas", kCanvasWidth / 2, kCanvasHeight / 2, kCanvasWidth, kCanvasHeight);
  auto& background = canvas.Add<Picture>();
  background.color = look::kBackgroundTop;
  background.gradientBottom = look::kBackgroundBottom;

  // The assembled word, in a pill above the tray; a long word shrinks to stay clear of the ends.
  const float pillWidth = 900, pillHeight = 116;
  Object& fieldBox = Place(canvas, "Field", 0, 1110 - kCanvasHeight / 2, pillWidth, pillHeight);
  auto& pill = fieldBox.Add<Picture>();
  pill.color = look::kFieldBack;
  pill.cornerRadius = pillHeight / 2;
  pill.shadow = true;
  Object& fieldText = Place(fieldBox, "fildWords", 0, 0, pillWidth - pillHeight, pillHeight);
  auto& field = fieldText.Add<Text>();
  field.fontSize = 72;
  field.wrap = false;
  field.color = look::kInk;

  Object& tray = Place(canvas, "Tray", 0, 1461 - kCanvasHeight / 2, 1010, 530);
  auto& grid = tray.Add<GridLayout>();
  grid.cell = {look::kTileWidth, look::kTileHeight};
  grid.spacing = {look::kTileGap, look::kTileGap};
  grid.columns = 5;

  Object& controller = canvas.CreateChild("Controller");
  auto& logic = controller.Add<MainLogic>();
  auto& tiles = controller.Add<CreateButtonWithText>();
  tiles.trText = &tray;
  tiles.prText = MakeTileTemplate();
  tiles.field = &field;
  logic.panelfortiles = &tray;
  logic.fildWords = &field;
}
