/*
 * Builds a level folder of scrambled word files, opens the play scene over it, and compares the
 * loaded word list and the captured log lines with what each file should give. The log capture has
 * to exist before the scene opens, because loading is what writes the lines. A second test opens
 * the default assets and expects no line for the level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Utf.h"
#include "content/StartOperation.h"
#include "engine/Log.h"
#include "play/CreateButtonWithText.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A word file that gives other than one word moves every later word to another index, and so
// another saved state: the play screen loads the list as it is, but names each such file.
TEST(WordLoader, NamesEachFileThatGivesOtherThanOneWordAndAShortLevel) {
  const ScratchFolder assets;
  const fs::path text = fs::path(assets.Path()) / "Level_0/text";
  fs::create_directories(text);
  // Preobras is applied before the UTF-8 step, and binary mode keeps the newlines between entries
  // as they are.
  auto scrambled = [&](const std::string& name, const std::u16string& plain) {
    std::ofstream(text / name, std::ios::binary)
        << base::ToUtf8(StartOperation::Preobras(plain, StartOperation::kWordFileKey));
  };
  scrambled("11.txt", u"e: apple\nf: pomme");
  scrambled("12.txt", u"");  // empty
  // Written raw, without Preobras; the bytes FF and FE never occur in valid UTF-8.
  std::ofstream(text / "13.txt", std::ios::binary) << "\xFF\xFE garbage";
  scrambled("14.txt", u"e: one\ne: two");   // two words
  fs::create_directories(text / "15.txt");  // a folder where a file is listed
  scrambled("17.txt", u"f: seulement");     // no English line
  std::ofstream manifest(assets / "manifest.txt");
  // 16 is listed although nothing was written under that name, which gives the second "cannot be
  // read" line.
  for (const char* name : {"11", "12", "13", "14", "15", "16", "17"})
    manifest << "Level_0/text/" << name << ".txt\n";
  // Closing flushes the manifest to disk before the scene reads it.
  manifest.close();

  GameGlobals globals;
  TestWorld world(assets.Path());
  engine::LogCapture log;
  OpenPlayScene(world, 0);
  world.Frames(1);
  const auto* tiles = world.engine.FindByName("Controller")->Get<CreateButtonWithText>();
  // 11.txt gives one word and 14.txt gives two; the rest add no placeholder, so the list closes up
  // to three.
  EXPECT_EQ(tiles->textingame, (std::vector<std::u16string>{u"apple", u"one", u"two"}));

  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.text.starts_with("Level_0/text")) lines.push_back(line.text);
  // Lines follow manifest order, with the level's total last; 11.txt is absent because it gives
  // exactly one word.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Level_0/text/12.txt gives 0 words for \"e:\", not one",
                       "Level_0/text/13.txt gives 0 words for \"e:\", not one",
                       "Level_0/text/14.txt gives 2 words for \"e:\", not one",
                       "Level_0/text/15.txt cannot be read: no word for \"e:\"",
                       "Level_0/text/16.txt cannot be read: no word for \"e:\"",
                       "Level_0/text/17.txt gives 0 words for \"e:\", not one",
                       "Level_0/text holds 3 words for \"e:\", not 20",
                   }));
}

TEST(WordLoader, AShippedLevelLoadsWithoutALine) {
  GameGlobals globals;
  TestWorld world;
  Translation::languageindex = 2;
  engine::LogCapture log;
  OpenPlayScene(world, 0);
  world.Frames(1);
  for (const auto& line : log.Lines()) EXPECT_FALSE(line.text.starts_with("Level_0")) << line.text;
  EXPECT_EQ(world.engine.FindByName("Controller")->Get<CreateButtonWithText>()->textingame.size(),
            20u);
}

}  // namespace
