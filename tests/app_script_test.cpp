/*
 * Tests the game's script language at three depths: the parser alone, a parsed script run against
 * a play scene in this process, and the built binary run headless on a script file. In the
 * fixture, a scene must be opened before a script is run on it, and each run replaces the captured
 * output that the checks then read. The binary tests write the script into a temporary data
 * folder, start the game through a shell command and search its exit status and printed text. Two
 * tests in between check the frame timing figures, and the last groups cover the lock on the data
 * folder, play without saving, saved language and level state across launches, and exact replay.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "Settings.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Script.h"
#include "base/Utf.h"
#include "engine/FolderLock.h"
#include "engine/Widgets.h"
#include "play/CreateButtonWithText.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/RunCommand.h"
#include "support/ScratchFolder.h"
#include "support/SmallDisk.h"
#include "support/TestWorld.h"

namespace {

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
  // "inf" and "nan" are here because common number parsers accept them, so a range check has to
  // turn them away. The long type lines show how the echo is cut: the first 80 characters of the
  // line, which are "type " (5) and 75 letters, then three dots. 1001 letters is the first length
  // over the limit, and ten million must give the same short message.
  const std::pair<std::string, std::string> cases[] = {
      {"frames 2\njump\n", "script line 2: jump: unknown command \"jump\""},
      {"wait soon", "script line 1: wait soon: wait needs seconds from 0 to 3600, such as 0.5"},
      {"wait inf", "script line 1: wait inf: wait needs seconds from 0 to 3600, such as 0.5"},
      {"wait nan", "script line 1: wait nan: wait needs seconds from 0 to 3600, such as 0.5"},
      {"frames 1.5", "script line 1: frames 1.5: frames needs a whole number from 0 to 1000000"},
      {"frames 1e18", "script line 1: frames 1e18: frames needs a whole number from 0 to 1000000"},
      {"# note\n\ntap", "script line 3: tap: tap needs an object path"},
      {"screenshot out.jpg", "script line 1: screenshot out.jpg: screenshot needs a FILE.png"},
      {"quit now", "script line 1: quit now: quit takes nothing"},
      {"press 1 540",
       "script line 1: press 1 540: press needs a finger from 1 to 99 and a canvas "
       "point, such as press 1 540 960"},
      {"press 0 540 960",
       "script line 1: press 0 540 960: press needs a finger from 1 to 99 and a "
       "canvas point, such as press 1 540 960"},
      {"move 1 540 1921",
       "script line 1: move 1 540 1921: move needs a finger from 1 to 99 and a "
       "canvas point, such as move 1 540 960"},
      {"release 1 540 960",
       "script line 1: release 1 540 960: release needs a finger from 1 to 99"},
      {"key f1",
       "script line 1: key f1: key knows back, escape, enter, backspace, tab, shift-tab and "
       "space"},
      {"type", "script line 1: type: type needs a text"},
      {"type " + std::string(10'000'000, 'a'),
       "script line 1: type " + std::string(75, 'a') + "...: type takes at most 1000 letters"},
      {"type " + std::string(1001, 'e'),
       "script line 1: type " + std::string(75, 'e') + "...: type takes at most 1000 letters"},
      {"tap-text NA 0", "script line 1: tap-text NA 0: tap-text counts matches from 1 to 1000"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    // Cut to 80 characters because one case is ten million letters long and would flood the
    // failure report.
    EXPECT_FALSE(ParseScript(text, error)) << text.substr(0, 80);
    EXPECT_EQ(error, message);
  }
  std::string error;
  // A valid script mixing line endings: the first line ends in \r\n, the others in \n, and both
  // must parse to the same kind of command. The text of the last line holds a space and accented
  // letters and must come through unchanged.
  const auto ok = ParseScript(
      "frames 3\r\ntap-text AP\nwait 0.25\nback\ndump\nquit\ntap-text NA 2\ntap-text 2\n"
      "press 3 540.5 960\nkey escape\nkey shift-tab\ntype déjà vu\n",
      error);
  ASSERT_TRUE(ok) << error;
  // Stops the test here on a wrong count, since the checks below index up to 11.
  ASSERT_EQ(ok->size(), 12u);
  EXPECT_EQ((*ok)[1].argument, "AP");
  EXPECT_EQ((*ok)[6].argument, "NA");
  // A number after the text is split off as the match to tap: "NA 2" gives the argument "NA" and
  // nth 2.
  EXPECT_EQ((*ok)[6].nth, 2);
  EXPECT_EQ((*ok)[7].argument, "2") << "a number alone is the text";
  // Zero stands for no number given, so it stays distinct from an explicit 1.
  EXPECT_EQ((*ok)[7].nth, 0);
  EXPECT_EQ((*ok)[8].finger, 3);
  EXPECT_EQ((*ok)[8].x, 540.5f);
  // back is a kind of its own, while key escape and key shift-tab are of kind Key with the key
  // stored beside it.
  EXPECT_EQ((*ok)[9].kind, ScriptCommand::Kind::Back);
  EXPECT_EQ((*ok)[10].kind, ScriptCommand::Kind::Key);
  EXPECT_EQ((*ok)[10].key.name, engine::KeyEvent::Name::Tab);
  // shift-tab is stored as the Tab key with the shift flag set, not as a separate key name.
  EXPECT_TRUE((*ok)[10].key.shift);
  EXPECT_EQ((*ok)[11].argument, "déjà vu");
}

// The play scene over a level of the given English words, run by a script in this process.
class ScriptedTray : public testing::Test {
 protected:
  // Builds a fresh scene and may be called repeatedly in one test. The order matters: the old
  // world goes before the globals are reset and its level is replaced, and the new level must
  // exist before the world is made, because the world is given the level's root folder.
  void Open(const std::vector<std::u16string>& words) {
    world.reset();  // one engine at a time
    GameGlobals::Reset();
    // The second level: the first opens with its rules over the tray.
    level = std::make_unique<TempLevel>(words, 1);
    world = std::make_unique<TestWorld>(level->Root());
    // Chosen before the scene opens; the dump test uses the same index to look up the fill it
    // expects on a selected tile.
    Translation::colind = 2;
    OpenPlayScene(*world, 1);
  }
  // The script's exit status; what it printed goes to `out` and `err`.
  int Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    EXPECT_TRUE(script) << error;
    // gtest's ASSERT macros return without a value, so a function returning int has to leave by
    // hand. The tests here expect 0 or 1, so -1 fails their status check as well.
    if (!script) return -1;
    // Captures both streams around the run alone, so what a parse failure reports is not
    // swallowed.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Each frame the runner asks for advances the engine by 1/60 s, whatever the real time taken.
    // A wait of 0.4 therefore corresponds to 24 frames, and results do not depend on the machine's
    // speed.
    const int status =
        RunScript(*script, world->engine, [&] { return world->engine.Frame(1.0 / 60, {}); });
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  // The word assembled so far, read straight from the scene's text object, so a test need not add
  // a dump to its script.
  std::u16string Field() const {
    return world->engine.FindByName("fildWords")->Get<engine::Text>()->text;
  }
  // Gives a tile's place in the form press expects, two numbers with a space between, such as
  // "540.000000 960.000000". Call it once the tray has been built by a frame, as the tiles have no
  // settled place before that.
  std::string Point(size_t tile) const {
    const auto* tiles = world->engine.FindByName("Controller")->Get<CreateButtonWithText>();
    const engine::Vec3 p = tiles->ListGame[tile]->WorldPosition();
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }

  // Members are destroyed in reverse order, so the world goes first, then the level whose folder
  // it was given, and the globals last. Keep this order of declaration.
  GameGlobals globals;
  std::unique_ptr<TempLevel> level;
  std::unique_ptr<TestWorld> world;
  std::string out, err;
};

TEST_F(ScriptedTray, AWordWithARepeatedPieceIsAssembledByText) {
  // The tray holds NA twice. Without a number the tap goes to a match not yet chosen, so NA 2
  // followed by NA gives NANA. With a number, chosen tiles count too: NA takes the first, NA 1
  // hits that same tile again and puts it back, leaving the field empty.
  const std::pair<const char*, std::u16string> cases[] = {
      {"tap-text BA\ntap-text NA\ntap-text NA\n", u"BANANA"},  // not yet the word
      {"tap-text NA 2\ntap-text NA\n", u"NANA"},
      {"tap-text NA\ntap-text NA 1\n", u""},
      {"tap-text NA\ntap-text NA\ntap-text NA\n", u"NA"},  // all chosen: the first goes back
  };
  for (const auto& [script, field] : cases) {
    // A new tray for each case, since the choices of the previous script would change which match
    // is tapped next.
    Open({u"bananas"});
    EXPECT_EQ(Run(script), 0) << script << err;
    EXPECT_EQ(Field(), field) << script;
  }
}

TEST_F(ScriptedTray, OverlappingFingersAssembleTwoTiles) {
  Open({u"apple"});
  world->Frames(1);  // the tray is built: its places are known
  // Finger 2 goes down while finger 1 is still held, and release names just the finger, so each
  // press must remember its own tile. AP and PL both count, giving APPL.
  EXPECT_EQ(Run("press 1 " + Point(0) + "\npress 2 " + Point(1) + "\nrelease 1\nrelease 2\n"), 0)
      << err;
  EXPECT_EQ(Field(), u"APPL");
}

TEST_F(ScriptedTray, ADumpShowsSelectionFillAndWhichButtonsTakeTaps) {
  Open({u"apple"});
  EXPECT_EQ(Run("tap-text PL\ndump\n"), 0) << err;
  // The trailing newline in the pattern pins the whole rest of the line: a tile that is not chosen
  // shows white and has no [selected] mark.
  EXPECT_NE(out.find("Tile [fill #FFFFFF] [taps]\n"), std::string::npos) << out;
  // The expected fill comes from the game's own colour table, so a change of palette does not
  // break this test.
  const engine::Color fill = Translation::fullImCol[static_cast<size_t>(Translation::colind)];
  char selected[64];
  // Colour channels run from 0 to 1 and are rounded, not cut, to a byte: 0.5 * 255 = 127.5 becomes
  // 128, printed as 80. The finished line is 38 characters, well within the 64 of the buffer.
  std::snprintf(selected, sizeof selected, "Tile [selected] [fill #%02X%02X%02X] [taps]\n",
                static_cast<int>(std::lround(fill.r * 255)),
                static_cast<int>(std::lround(fill.g * 255)),
                static_cast<int>(std::lround(fill.b * 255)));
  EXPECT_NE(out.find(selected), std::string::npos) << out;
}

TEST_F(ScriptedTray, TapsByNameAndWhatTheGameAskedOfThePlatform) {
  Open({u"cat", u"dog", u"sun", u"moon"});
  // Four words of two pieces each. The waits between them give the refill time to finish before
  // the next word is tapped, and the longer one at the end leaves room for the win.
  const std::string script =
      "tap-text CA\ntap-text T\nwait 0.4\ntap-text DO\ntap-text G\nwait 0.4\n"
      "tap-text SU\ntap-text N\nwait 0.4\ntap-text MO\ntap-text ON\nwait 1.5\n"
      "sounds\ntap RateButton\nopened\nsounds\n";
  EXPECT_EQ(Run(script), 0) << err;
  // Two clicks a word, the refills' shuffles, the win; then the store page, and nothing more.
  const auto count = [&](const std::string& line) {
    size_t n = 0;
    for (size_t at = out.find(line + "\n"); at != std::string::npos;
         at = out.find(line + "\n", at + 1))
      n += at == 0 || out[at - 1] == '\n';
    return n;
  };
  EXPECT_EQ(count("sounds/click.ogg"), 8u) << out;
  EXPECT_EQ(count("sounds/win.ogg"), 1u) << out;
  EXPECT_GT(count("sounds/shuffle.ogg"), 0u) << out;
  // The script ends with opened and then sounds. The address must be the very end of the output,
  // so the second sounds prints nothing: what the first one listed is not listed again, and
  // tapping RateButton made no sound.
  const std::string address =
      std::string(settings::kStoreAppPageAddress) + settings::kStoreGameId + "\n";
  // The sizes are unsigned: with an output shorter than the address the subtraction below would
  // wrap round and substr would throw, so the test stops here first.
  ASSERT_GE(out.size(), address.size());
  EXPECT_EQ(out.substr(out.size() - address.size()), address) << out;
}

// `buttons` lists what a test outside the game may touch: each button a tap at its centre
// reaches, with its text and that centre, and nothing a panel covers.
TEST_F(ScriptedTray, ButtonsListsWhatATapAtItsCentreReaches) {
  Open({u"apple"});
  world->Frames(1);
  // Taken before the script runs, as the listing must give this same centre, rounded to whole
  // canvas units.
  const engine::Vec3 tile = world->engine.FindByName("Controller")
                                ->Get<CreateButtonWithText>()
                                ->ListGame[0]
                                ->WorldPosition();
  EXPECT_EQ(Run("buttons\n"), 0) << err;
  // Builds the full line, in the form button Tile "AP" 540 960. The engine keeps text as UTF-16
  // while the listing is UTF-8, hence the conversion.
  const std::string line = "button Tile \"" +
                           base::ToUtf8(world->engine.FindByName("Controller")
                                            ->Get<CreateButtonWithText>()
                                            ->ListGame[0]
                                            ->Find<engine::Text>()
                                            ->text) +
                           "\" " + std::to_string(std::lround(tile.x)) + " " +
                           std::to_string(std::lround(tile.y)) + "\n";
  EXPECT_NE(out.find(line), std::string::npos) << out;
  // This run replaces the captured output, so the check below sees just the later listing. The 30
  // frames are half a second for the hint panel to come up over the tray.
  EXPECT_EQ(Run("tap-text AP\ntap HintButton\nframes 30\nbuttons\n"), 0) << err;
  EXPECT_EQ(out.find("button Tile "), std::string::npos) << "the hint panel covers the tray\n"
                                                         << out;
}

// A host that runs frames at its own pace (a browser's animation frames) asks before each frame:
// every command gets the frames it has on the desktop, and a wait follows the frames' durations.
TEST_F(ScriptedTray, AScriptRunsAFrameAtATimeAtTheHostsPace) {
  Open({u"apple"});
  std::string error;
  auto script = ParseScript("frames 2\nwait 0.1\ntype ap\ndump\n", error);
  ASSERT_TRUE(script) << error;
  ScriptRun run(std::move(*script), world->engine);
  int frames = 0;
  testing::internal::CaptureStdout();
  std::optional<int> status;
  // An empty status means that the host should run one more frame, and a value means that the
  // script has ended. The limit of 100 keeps a script that fails to end from hanging the test.
  while (!(status = run.BeforeFrame()) && frames < 100) {
    world->engine.Frame(1.0 / 30, {});
    ++frames;
  }
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  // The total is 8. At 1/30 s a frame the wait of 0.1 s takes three frames, where the fixture's
  // 1/60 s would take six; dump adds none.
  EXPECT_EQ(frames, 1 + 2 + 3 + 2);  // the first frame, frames 2, 0.1 s of 1/30 s, a key a frame
  EXPECT_EQ(Field(), u"AP");
  EXPECT_NE(out.find("Tile [selected]"), std::string::npos) << out;
  EXPECT_EQ(run.BeforeFrame(), 0) << "an ended script stays ended";
}

TEST_F(ScriptedTray, ACommandThatCannotBeCarriedOutStopsTheRunWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"release 1", "pictile: script line 1: release 1: finger 1 is not down\n"},
      {"press 1 10 10\n\npress 1 20 20",
       "pictile: script line 3: press 1 20 20: finger 1 is already down\n"},
      {"move 2 10 10", "pictile: script line 1: move 2 10 10: finger 2 is not down\n"},
      {"tap-text NA 3",
       "pictile: script line 1: tap-text NA 3: only 2 active buttons show this text\n"},
      {"tap-text ZZ", "pictile: script line 1: tap-text ZZ: no active button shows this text\n"},
      {"tap RatePanel",
       "pictile: script line 1: tap RatePanel: no active object of this name with a button\n"},
  };
  for (const auto& [script, message] : cases) {
    // A fresh scene each time, so a finger left down by a stopped script cannot reach the next
    // case.
    Open({u"banana"});
    EXPECT_EQ(Run(script), 1) << script;
    EXPECT_EQ(err, message);
  }
}

TEST(FrameStats, PercentilesByNearestRankForEachFigure) {
  FrameStats stats;
  // Add takes seconds, first cpu and then wall. The samples are 1 to 100 ms of cpu and 2 to 200 ms
  // of wall, so with 100 samples the percentile is the rank itself: p99 is the 99th value, 99 ms
  // of cpu and 198 ms of wall.
  for (int i = 1; i <= 100; ++i) stats.Add(i / 1000.0, i / 500.0);
  EXPECT_DOUBLE_EQ(stats.CpuPercentileMs(50), 50);
  EXPECT_DOUBLE_EQ(stats.CpuPercentileMs(99), 99);
  EXPECT_DOUBLE_EQ(stats.CpuPercentileMs(100), 100);
  EXPECT_DOUBLE_EQ(stats.WallPercentileMs(50), 100);
  EXPECT_DOUBLE_EQ(stats.WallPercentileMs(100), 200);
  // With no frames there is no rank to pick, and the answer is 0.
  EXPECT_EQ(FrameStats().CpuPercentileMs(50), 0);
  // The argument is the number of painted frames, reported beside the 100 that were added; it does
  // not affect the percentiles.
  EXPECT_EQ(stats.Summary(98),
            "frames 100, painted 98; main-thread cpu ms p50 50.000 p99 99.000 max 100.000; "
            "wall ms p50 100.000 p99 198.000 max 200.000");
}

TEST(FrameStats, CpuTimeLeavesOutTheTimeTheThreadWaits) {
  const FrameStats::Instant start = FrameStats::Now();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const FrameStats::Instant end = FrameStats::Now();
  FrameStats stats;
  stats.Add(start, end);
  // sleep_for waits at least the time asked, so 30 is a firm lower bound for wall time. The cpu
  // bound of 15 leaves slack for the work around the sleep and still fails if the wait were
  // counted.
  EXPECT_GE(stats.WallPercentileMs(50), 30);
  EXPECT_LT(stats.CpuPercentileMs(50), 15);
}

// A folder of its own for each run of the game.
std::filesystem::path RunFolder() {
  // The counter separates runs within this process, and the process id in the name separates test
  // programs running at the same time.
  static int runs = 0;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pictile-script-" + std::to_string(getpid()) +
                                                    "-" + std::to_string(runs++));
  fs::create_directories(dir);
  return dir;
}

// Runs the game binary headless on a script in `dir`; its exit status and what it printed.
std::pair<int, std::string> RunGameIn(const std::filesystem::path& dir, const std::string& script,
                                      const std::string& extra = "") {
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
  // script is fully written before the game starts.
  std::ofstream(dir / "run.txt") << script;
  // The cd makes relative names in a script, such as a screenshot's, land in this folder. The
  // fixed seed makes the deal repeatable. What the caller adds goes last: the lock tests pass a
  // second --data-dir there and count on it taking the place of the first.
  return RunCommand("cd " + dir.string() + " && " + std::string(PICTILE_BIN) +
                    "/pictile --headless --seed 3 --assets " + PICTILE_ASSETS + " --data-dir " +
                    dir.string() + " --script " + (dir / "run.txt").string() + " " + extra);
}

// Starts from an empty data folder and removes it afterwards, so nothing is saved from one call to
// the next. Use RunGameIn where files must be looked at after the run or shared between launches.
std::pair<int, std::string> RunGame(const std::string& script, const std::string& extra = "") {
  const std::filesystem::path dir = RunFolder();
  auto result = RunGameIn(dir, script, extra);
  std::filesystem::remove_all(dir);
  return result;
}

TEST(Script, TheGameRunsAScriptAndTellsWhichLineFailed) {
  auto [status, output] = RunGame(
      "frames 2\ntap Canvas/ReglasPanel/Window/OkButton\nwait 0.5\ntap Canvas/Tray/Tile\ndump\n",
      "--level 0 --language 0 --frame-stats");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("fildWords \""), std::string::npos) << output;
  // The sum is 1 + 2 + 1 + 30 + 1 = 35: half a second is 30 frames at 60 a second, and each tap
  // takes one frame. No frame is painted in a headless run.
  EXPECT_NE(output.find("frames 35, painted 0; main-thread cpu ms p50"), std::string::npos)
      << "the scene's first frame, two, the rules' OK, half a second, and the tile's\n"
      << output;

  std::tie(status, output) = RunGame("frames 1\ntap Canvas/Nowhere\n", "--level 0");
  EXPECT_EQ(status, 1);
  EXPECT_NE(
      output.find("pictile: script line 2: tap Canvas/Nowhere: no active object with a button"),
      std::string::npos)
      << output;
}

TEST(Script, AScriptMayBeginWithATapOnTheFirstScreen) {
  // The first level opens with its rules: the first line closes them.
  auto [status, output] = RunGame("tap-text OK\nwait 0.3\ntap-text HO\ndump\n", "--level 0");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("fildWords \"HO\""), std::string::npos) << output;
}

TEST(Script, AStageIsPlayedFromTheKeyboard) {
  // Runs the script from the documentation folder as it stands, so an edit there must still solve
  // the stage.
  std::ifstream in(PICTILE_DOCS "/keyboard.txt");
  ASSERT_TRUE(in);
  std::stringstream script;
  script << in.rdbuf();
  auto [status, output] = RunGame(script.str(), "--level 0 --language 0");
  EXPECT_EQ(status, 0) << output;
  // The four words of the first stage are solved and the second stage's cards are dealt.
  EXPECT_NE(output.find("progresText \"solved 4 of 20\""), std::string::npos) << output;
  // The first stage's solved answer must be gone from the output, and the new cards show a filled
  // circle for each letter in its place.
  EXPECT_EQ(output.find("answerText \"H O U S E\""), std::string::npos) << output;
  EXPECT_NE(output.find("answerText \"\u25CF \u25CF \u25CF"), std::string::npos) << output;
  EXPECT_NE(output.find("HintPanel [inactive]"), std::string::npos) << output;
  EXPECT_NE(output.find("sounds/shuffle.ogg"), std::string::npos) << output;
}

TEST(Script, TheShippedDemoRuns) {
  std::ifstream in(PICTILE_DOCS "/demo.txt");
  ASSERT_TRUE(in);
  std::stringstream demo;
  demo << in.rdbuf();
  // Handles the folder itself, because RunGame would remove it before the screenshot could be
  // checked.
  const std::filesystem::path dir = RunFolder();
  auto [status, output] = RunGameIn(dir, demo.str(), "--level 0 --language 0");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("answerText \"H O U S E\""), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "level1-english.png"));
  std::filesystem::remove_all(dir);
}

TEST(Game, OneCopyAtATimeHoldsTheDataFolder) {
  namespace fs = std::filesystem;
  ScratchFolder data;
  engine::FolderLock other;
  std::string error;
  // This process takes the lock first, so the game started below is the second holder and must
  // give up.
  ASSERT_EQ(engine::FolderLock::Take(data.Path(), other, error),
            engine::FolderLock::Outcome::Taken);
  auto [status, output] = RunGame("quit\n", "--data-dir " + data.Path());
  EXPECT_EQ(status, kExitAlreadyRunning) << output;
  EXPECT_NE(output.find("another copy of the game is running with the data folder " + data.Path()),
            std::string::npos)
      << output;
  EXPECT_FALSE(fs::exists(data / "save.atgame")) << "the second copy wrote nothing";
  EXPECT_NE(std::string(kUsage).find("Exit status 3: another copy of the game is running"),
            std::string::npos);

  // The holder removes what writers cut off left, and nothing else.
  other = engine::FolderLock();
  // Leftovers are recognised by the name of a file the game writes, then .tmp- and a suffix. The
  // notes file has the same suffix but a foreign name, so it must survive.
  std::ofstream(data / "save.atgame.tmp-Ab12Cd") << "part";
  std::ofstream(data / "window.txt.tmp-Xy34Zw") << "part";
  std::ofstream(data / "notes.tmp-Ab12Cd") << "kept";
  std::tie(status, output) = RunGame("quit\n", "--data-dir " + data.Path());
  EXPECT_EQ(status, 0) << output;
  EXPECT_FALSE(fs::exists(data / "save.atgame.tmp-Ab12Cd"));
  EXPECT_FALSE(fs::exists(data / "window.txt.tmp-Xy34Zw"));
  EXPECT_TRUE(fs::exists(data / "notes.tmp-Ab12Cd"));
}

TEST(Game, ALockThatCannotBeTakenRefusesTheStartAndSaysWhatToDo) {
  namespace fs = std::filesystem;
  // Two things in the lock's place that cannot be opened as a lock file. The link points to
  // "gone", which does not exist, so opening through the link could create it; the last check
  // below makes sure that this did not happen.
  const std::pair<const char*, std::function<void(const ScratchFolder&)>> cases[] = {
      {"it is a folder", [](auto& f) { fs::create_directory(f / "pictile.lock"); }},
      {"it is a symbolic link", [](auto& f) { fs::create_symlink("gone", f / "pictile.lock"); }},
  };
  for (const auto& [why, make] : cases) {
    SCOPED_TRACE(why);
    ScratchFolder data;
    make(data);
    auto [status, output] = RunGame("quit\n", "--data-dir " + data.Path());
    // The status is the same as for a folder held by another copy, so the message is what tells
    // the two apart.
    EXPECT_EQ(status, kExitAlreadyRunning) << output;
    EXPECT_NE(output.find("pictile: cannot take the lock of the data folder: cannot open " +
                          (data / "pictile.lock") + ": " + why +
                          "; remove or rename it (the game makes it again), or pass another "
                          "--data-dir"),
              std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(data / "save.atgame"));
    EXPECT_FALSE(fs::exists(data / "gone"));
  }
}

TEST(Game, AFolderThatCannotBeWrittenPlaysWithoutSavingAndSaysSo) {
  ScratchFolder data;
  // Three outcomes: no value means that the mounts could not be set up here and the test is
  // skipped, an empty string means success, and any other text is the reason for failure. The
  // findings are gathered in a string and checked once outside.
  const std::optional<std::string> failure = InPrivateMounts([&]() -> std::string {
    // The disk has to be mounted before it is made read-only; the other way round, the mount would
    // cover the folder just changed.
    if (std::string why = MountSmallDisk(data.Path(), 64); !why.empty()) return why;
    if (std::string why = MakeReadOnly(data.Path()); !why.empty()) return why;
    auto [status, output] = RunGame("dump\nquit\n", "--data-dir " + data.Path());
    std::string r;
    if (status != 0) r += "the game did not run: " + output;
    if (output.find("cannot write in " + data.Path()) == std::string::npos ||
        output.find("nothing is saved while the game runs") == std::string::npos)
      r += "no line says that nothing is saved: " + output;
    // The dump puts a child on the next line, indented by four spaces, so this finds the text
    // inside the NotSaved object and not merely somewhere on the screen.
    if (output.find("NotSaved\n    Text \"Progress not saved.") == std::string::npos)
      r += "the screen does not say so: " + output;
    return r;
  });
  if (!failure) GTEST_SKIP() << "this machine gives no mount namespace to a test";
  EXPECT_EQ(*failure, "");
}

// A first launch as a player makes it, then the next launches on the same data folder.
TEST(Script, AFirstLaunchFromTheLanguageScreenToThePlayScreenAndBackOut) {
  const std::filesystem::path dir = RunFolder();
  // In "tap-text Ebene 1 1" no caption matches the whole, so the last number picks the first
  // button that reads "Ebene 1".
  auto [status, output] = RunGameIn(dir,
                                    "dump\n"
                                    "tap-text Deutsch\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "tap PlayButton\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "tap-text Ebene 1 1\n"
                                    "frames 1\n"
                                    "tap-text OK\n"
                                    "wait 0.5\n"
                                    "dump\n"
                                    "back\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "back\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "back\n"
                                    "dump\n");
  EXPECT_EQ(status, 0) << output;
  // Each dump in turn: the language screen, the start screen in German, the level select with
  // level 1 open and the rest locked, the play screen, then back the same way.
  std::vector<size_t> scenes;
  // Each dump prints its scene number after "scene ", which is six characters long, so the digit
  // stands at at + 6. This reads a single digit, enough for the scenes 0 to 3 visited here.
  for (size_t at = output.find("scene "); at != std::string::npos;
       at = output.find("scene ", at + 1))
    scenes.push_back(static_cast<size_t>(output[at + 6] - '0'));
  // The script has seven dumps but six scenes are expected: the last back, from the start screen,
  // ends the game with status 0 before the seventh dump is reached.
  EXPECT_EQ(scenes, (std::vector<size_t>{0, 1, 2, 3, 2, 1})) << output;
  EXPECT_NE(output.find("Caption \"SPIEL\""), std::string::npos) << output;
  EXPECT_NE(output.find("Level [taps]\n"), std::string::npos) << output;
  EXPECT_NE(output.find("levelText \"Ebene 2\""), std::string::npos) << output;
  const size_t levels = output.find("scene 2");
  // Searches from the level select's dump onward, as offsets show the order: the first button that
  // takes taps must come before the first locked one. The next that takes taps must lie beyond
  // "scene 3", in a later dump. Finding none passes too, since npos is the largest size_t.
  const size_t firstLocked = output.find("Level [no taps]", levels);
  EXPECT_LT(output.find("Level [taps]", levels), firstLocked) << output;
  EXPECT_GT(output.find("Level [taps]", firstLocked), output.find("scene 3"))
      << "only the first level takes taps\n"
      << output;
  EXPECT_NE(output.find("levelindexText \"Ebene 1\""), std::string::npos) << output;

  // The next launch goes straight to the start screen in German.
  std::tie(status, output) = RunGameIn(dir, "dump\ntap ChangeLanguage\nframes 1\ndump\n");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[info] 5 lan"), std::string::npos) << output;
  const size_t start = output.find("scene 1");
  const size_t language = output.find("scene 0");
  EXPECT_NE(start, std::string::npos) << output;
  EXPECT_NE(output.find("Caption \"Deutsch\"", start), std::string::npos) << output;
  // The change of language brings the language screen at once, and at the following launch.
  EXPECT_NE(language, std::string::npos) << output;
  // The offsets of the first mentions give the order: the start screen was dumped before the
  // language screen.
  EXPECT_LT(start, language) << output;
  std::tie(status, output) = RunGameIn(dir, "dump\n");
  // The logged value was 5 while German was saved and is -1 after the language change, which is
  // why this launch opens on the language screen.
  EXPECT_NE(output.find("[info] -1 lan"), std::string::npos) << output;
  EXPECT_NE(output.find("scene 0"), std::string::npos) << output;
  EXPECT_EQ(output.find("scene 1"), std::string::npos) << output;
  std::filesystem::remove_all(dir);
}

// A caption that ends in a number is found whole; the number picks a match only when it must.
TEST(Script, ACaptionEndingInANumberIsTappedWhole) {
  // The refusal says that the button does not take taps, so a button with the caption "level 2"
  // was found. The 2 was not split off to mean the second button reading "level".
  const auto [status, output] = RunGame(
      "tap-text English\nframes 1\ntap PlayButton\nframes 1\ntap-text level 2\nframes 1\ndump\n");
  EXPECT_EQ(status, 1) << "level 2 is locked on a fresh save, so its button takes no tap\n"
                       << output;
  EXPECT_NE(output.find("tap-text level 2: the button is covered or does not take taps"),
            std::string::npos)
      << output;
  // The same path with the open level, to show that the refusal above comes from the lock and not
  // from the way the caption is looked up.
  const auto [opened, play] = RunGame(
      "tap-text English\nframes 1\ntap PlayButton\nframes 1\ntap-text level 1\nframes 1\ndump\n");
  EXPECT_EQ(opened, 0) << play;
  EXPECT_NE(play.find("scene 3"), std::string::npos) << play;
}

// Headless, the house ads keep to the virtual clock: a seed replays exactly, events included.
TEST(Script, AHeadlessRunWithAdsReplaysExactly) {
  const std::string script =
      "tap-text OK\nwait 33\ntap VideoButton\nwait 6\ntap Canvas/Tray/Tile\ndump\n";
  const auto first = RunGame(script, "--level 0 --language 0");
  const auto second = RunGame(script, "--level 0 --language 0");
  EXPECT_EQ(first.first, 0) << first.second;
  EXPECT_NE(first.second.find("HandleRewardBasedVideoRewarded event received for 10 coins"),
            std::string::npos)
      << first.second;
  EXPECT_NE(first.second.find("coinsText \"225\""), std::string::npos) << first.second;
  EXPECT_NE(first.second.find("fildWords \""), std::string::npos) << first.second;
  // Compares the status and the complete output. The two runs have data folders with different
  // names, so the output must not depend on the folder either.
  EXPECT_EQ(first, second);
}

}  // namespace
