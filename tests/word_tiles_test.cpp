/*
 * Checks how words are cut into two-unit tiles and how those tiles behave on the play screen. The
 * Tray fixture opens the scene over a temporary level, and its helpers read or change the
 * controller's ListGame, so Open has to run before them. The tile count, the resume position and
 * the selection colour are static state shared with the game code. The tests cover filling up to
 * the tray limit, selecting by tap or touch, and gliding after a reorder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "play/CreateButtonWithText.h"
#include "play/PrefabComponents.h"
#include "play/TileColors.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/TestWorld.h"

namespace {

// A start of -1 cuts from the beginning of the word; other starts are unit offsets. "apple" from 2
// leaves "ple", cut into "pl" and "e", while 6 lies past its five units and gives no pieces.
TEST(SliceWords, CutsTwoUnitPiecesWithASingleLastOne) {
  struct Case {
    std::u16string word;
    int start;
    std::vector<std::u16string> pieces;
  };
  const Case cases[] = {
      {u"apple", -1, {u"ap", u"pl", u"e"}},
      {u"apple", 2, {u"pl", u"e"}},
      {u"apple", 6, {}},
      {u"", -1, {}},
      {u"a", -1, {u"a"}},
      {u"ёжик", -1, {u"ёж", u"ик"}},
      {u"apple", 4, {u"e"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CreateButtonWithText::SliceWords(c.word, c.start), c.pieces)
        << std::string(c.word.begin(), c.word.end()) << " from " << c.start;
  EXPECT_TRUE(CreateButtonWithText::IsNumberChetnoe(u"ab"));
  EXPECT_FALSE(CreateButtonWithText::IsNumberChetnoe(u"abc"));
}

// The play scene over a level of the given English words.
class Tray : public testing::Test {
 protected:
  void Open(const std::vector<std::u16string>& words) {
    level = std::make_unique<TempLevel>(words);
    world = std::make_unique<TestWorld>(level->Root());
    Translation::colind = 2;
    OpenPlayScene(*world, 0);
    world->Frames(1);
    // The first level opens with its rules over the tray.
    world->engine.FindByName("ReglasPanel")->SetActive(false);
    tiles = world->engine.FindByName("Controller")->Get<CreateButtonWithText>();
  }
  // Stands in for the play loop's solve: the word's tiles leave the tray and stop counting.
  void Solve(int word) {
    for (engine::Object* tile : tiles->ListGame)
      if (tile->Get<PrefabComponents>()->index == word && tile->ActiveSelf()) {
        tile->SetActive(false);
        --CreateButtonWithText::howmanytiles;
      }
  }
  // New tiles are appended to ListGame, so passing the earlier size as from lists just those made
  // by a later pass.
  std::vector<std::pair<int, int>> Created(size_t from) const {  // (word, piece position)
    std::vector<std::pair<int, int>> out;
    for (size_t i = from; i < tiles->ListGame.size(); ++i) {
      const auto* r = tiles->ListGame[i]->Get<PrefabComponents>();
      out.emplace_back(r->index, r->hintindex);
    }
    return out;
  }
  std::u16string Label(size_t tile) const {
    return tiles->ListGame[tile]->Find<engine::Text>()->text;
  }
  // The tap is only queued here; the frame that follows lets the scene handle it before the test
  // looks at the result.
  void Tap(size_t tile) {
    const engine::Vec2 p = world->engine.TapPointOf(*tiles->ListGame[tile]).value();
    world->engine.QueueTap(p.x, p.y);
    world->Frames(1);
  }

  // Members are destroyed in reverse order: the world goes before the level folder it was opened
  // on, and the globals go last. tiles points into the world and owns nothing.
  GameGlobals globals;
  std::unique_ptr<TempLevel> level;
  std::unique_ptr<TestWorld> world;
  CreateButtonWithText* tiles = nullptr;
};

// Ten words need 30 tiles but the tray takes 20. Words 0 to 5 use 18, so word 6 gets two of its
// three pieces: fullword stays at 6 and hintindex holds the 2 pieces already out.
TEST_F(Tray, FirstPassStopsAtTheTrayLimitInsideAWordAndTheResumingPassCarriesOn) {
  Open(std::vector<std::u16string>(10, u"sixsix"));  // three tiles a word
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  EXPECT_EQ(tiles->fullword, 6);
  EXPECT_EQ(Translation::hintindex, 2);
  EXPECT_EQ(Created(18), (std::vector<std::pair<int, int>>{{6, 0}, {6, 1}}));
  EXPECT_EQ(tiles->textingame.size(), 10u);

  Solve(0);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 17);
  tiles->CreatorTextMainLogic();
  // Solving word 0 frees three places: one goes to the last piece of word 6, two to the start of
  // word 7.
  EXPECT_EQ(Created(20), (std::vector<std::pair<int, int>>{{6, 2}, {7, 0}, {7, 1}}));
  EXPECT_EQ(tiles->fullword, 7);
  EXPECT_EQ(Translation::hintindex, 2);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  // Two pieces of two units are already out, so "sixsix" resumes at unit 4.
  EXPECT_EQ(Label(20), u"IX") << "the resumed word skips the units already on the tray";
}

// Five words of four tiles fill the 20 places exactly, so fullword names the next word and
// hintindex is back at 0.
TEST_F(Tray, FirstPassEndsOnAWordBoundary) {
  Open(std::vector<std::u16string>(8, u"eightsss"));  // four tiles a word
  EXPECT_EQ(tiles->fullword, 5);
  EXPECT_EQ(Translation::hintindex, 0);
  EXPECT_EQ(tiles->ListGame.size(), 20u);
}

// All the words fit (3 + 1 + 2 tiles), so fullword ends one past the last index.
TEST_F(Tray, LabelsAreUpperCasedPiecesInWordOrder) {
  Open({u"apple", u"ёж", u"cat"});
  std::vector<std::u16string> labels;
  for (size_t i = 0; i < tiles->ListGame.size(); ++i) labels.push_back(Label(i));
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"AP", u"PL", u"E", u"ЁЖ", u"CA", u"T"}));
  EXPECT_EQ(tiles->fullword, 3);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 6);
}

// The second finger goes down before the first lifts, so each pointer id must be matched to its
// own tile. Each event gets its own frame.
TEST_F(Tray, OverlappingTouchesAssembleBothTiles) {
  Open({u"apple"});
  using Phase = engine::InputEvents::Pointer::Phase;
  const engine::Vec3 ap = tiles->ListGame[0]->WorldPosition();
  const engine::Vec3 pl = tiles->ListGame[1]->WorldPosition();
  const engine::InputEvents::Pointer touches[] = {{1, Phase::Down, ap.x, ap.y},
                                                  {2, Phase::Down, pl.x, pl.y},
                                                  {1, Phase::Up, ap.x, ap.y},
                                                  {2, Phase::Up, pl.x, pl.y}};
  for (const auto& touch : touches) {
    world->engine.QueuePointer(touch);
    world->Frames(1);
  }
  EXPECT_EQ(tiles->field->text, u"APPL");
}

// Tiles 0 to 4 are AP, PL, E, CA and T. Deselecting closes the gap in the assembled text, and
// selecting the same tile again puts it at the end, not back in its old place.
TEST_F(Tray, TappingTilesAssemblesTheSelectedPiecesInSelectionOrder) {
  Open({u"apple", u"cat"});
  engine::Text* field = tiles->field;
  Tap(3);  // CA
  Tap(0);  // AP
  Tap(2);  // E
  EXPECT_EQ(field->text, u"CAAPE");
  Tap(0);  // deselect AP
  EXPECT_EQ(field->text, u"CAE");
  EXPECT_EQ(tiles->atom.size(), 2u);

  const auto* ap = tiles->ListGame[0]->Get<PrefabComponents>();
  EXPECT_FALSE(ap->click);
  EXPECT_EQ(ap->textBut->color, tilecolors::kLabelGrey);
  EXPECT_EQ(ap->fullImage->color, (engine::Color{1, 1, 1, 1}));
  // Differs from the 2 set in Open, so the check shows that the colour is looked up when the tile
  // is tapped.
  Translation::colind = 5;
  Tap(0);
  EXPECT_TRUE(ap->click);
  EXPECT_EQ(ap->fullImage->color, Translation::fullImCol[5]);
  EXPECT_EQ(ap->textBut->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(field->text, u"CAEAP");
}

// ListGame keeps creation order whatever the sibling order is, so index 1 is still PL after the
// move. The assembled text follows the order of selection, not of the tray.
TEST_F(Tray, SelectionSurvivesReorderingTheTray) {
  Open({u"apple", u"cat"});
  Tap(1);
  Tap(3);
  tiles->ListGame[1]->SetSiblingIndex(4);
  tiles->ListGame[3]->SetSiblingIndex(0);
  world->Frames(2);
  EXPECT_EQ(tiles->field->text, u"PLCA");
  EXPECT_TRUE(tiles->ListGame[1]->Get<PrefabComponents>()->click);
}

TEST_F(Tray, AMovedTileGlidesAndIsCaughtWhereItIsDrawn) {
  Open({u"apple", u"cat", u"dog", u"fish", u"ox"});  // ten tiles: two rows of five
  world->Frames(60);                                 // the opening shuffle has ended
  engine::Object& tray = *tiles->trText;
  // Taken by its place in the tray, not from ListGame, because the test needs the tile in the last
  // cell, far from the first.
  engine::Object& tile = *tray.Child(tray.ChildCount() - 1);
  const engine::Vec3 from = tile.WorldPosition();
  // This first move is left to finish, which gives the resting position of the first cell; the
  // glide under test is the one back.
  tile.SetSiblingIndex(0);
  world->Frames(60);
  const engine::Vec3 to = tile.WorldPosition();
  tile.SetSiblingIndex(static_cast<int>(tray.ChildCount()) - 1);  // back across the tray
  world->Frames(1);
  EXPECT_EQ(tile.WorldPosition(), to) << "it leaves from where it stands";
  world->Frames(4);
  const engine::Vec3 mid = tile.WorldPosition();
  EXPECT_GT(std::abs(mid.x - to.x), tile.size.x) << "it has left its old cell";
  EXPECT_GT(std::abs(mid.x - from.x), tile.size.x) << "it is not yet in its new one";
  // The label is drawn where the hit test finds the tile.
  const std::u16string label = tile.Find<engine::Text>()->text;
  // The ten labels all differ, so the label picks out this tile alone and must be drawn once.
  int drawn = 0;
  for (const engine::DrawCommand& c : world->engine.BuildDrawList())
    if (c.kind == engine::DrawCommand::Kind::Text && c.text == label) {
      ++drawn;
      EXPECT_EQ(world->engine.TapTargetAt(c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2), &tile);
    }
  EXPECT_EQ(drawn, 1);
  // In mid-glide neither the cell it left nor the one it is heading for may answer for this tile.
  EXPECT_NE(world->engine.TapTargetAt(from.x, from.y), &tile);
  EXPECT_NE(world->engine.TapTargetAt(to.x, to.y), &tile);
  world->Frames(6);  // once 150 ms have passed it stands in its cell
  EXPECT_EQ(tile.WorldPosition(), from);
}

// With no words the scene must still open and run a frame, leaving both lists empty.
TEST_F(Tray, NoWordFilesGiveAnEmptyTray) {
  Open({});
  EXPECT_TRUE(tiles->textingame.empty());
  EXPECT_TRUE(tiles->ListGame.empty());
}

}  // namespace
