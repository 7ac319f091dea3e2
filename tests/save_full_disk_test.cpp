// A disk that fills while the game runs, then has room again: everything the screen showed
// reaches the file with the next write. The disk is a small file system in memory, mounted in
// namespaces of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/DataFolder.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"
#include "support/PlayScreen.h"
#include "support/SmallDisk.h"

namespace {

const std::vector<std::u16string> kLevel = {
    u"cat",  u"dog",  u"sun",  u"moon", u"tree", u"fish", u"bird", u"frog", u"milk", u"cake",
    u"soup", u"rice", u"ship", u"boat", u"car",  u"bus",  u"rose", u"lily", u"oak",  u"pine"};

std::string Narrow(const std::u16string& text) {
  return {text.begin(), text.end()};  // digits and ASCII words only
}

// Collects what went wrong in a child process, where the test's own checks do not reach.
struct Report {
  std::ostringstream text;
  void Check(bool ok, const std::string& what) {
    if (!ok) text << what << "\n";
  }
  template <class A, class B>
  void Equal(const A& got, const B& want, const std::string& what) {
    if (!(got == want)) text << what << ": got " << got << ", want " << want << "\n";
  }
};

std::string Words(const IntList& list) {
  std::string out;
  for (int32_t word : list.Values()) out += std::to_string(word) + " ";
  return out;
}

using FullDisk = PlayScreen;

TEST_F(FullDisk, WordsAndCoinsShownWhileTheDiskWasFullAreOnItAfterTheNextWrite) {
  const struct {
    const char* name;
    bool bySolving;  // else by going out of sight (or quitting), with no solve between
  } cases[] = {{"the next solved word writes them", true},
               {"going out of sight writes them", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> failure = InPrivateMounts([&]() -> std::string {
      // The child ends without the fixture's teardown: its level folder goes with its screen.
      const std::unique_ptr<void, std::function<void(void*)>> leave(this, [this](void*) {
        world.reset();
        level.reset();
      });
      const std::string data = engine::DataFolder::Path();
      if (std::string why = MountSmallDisk(data, 64); !why.empty()) return why;
      Report r;
      SaveValue fresh;
      fresh.lanindex = 0;
      Save(fresh);
      Open(kLevel, 1);
      Assemble(0);
      if (!FillDisk(data + "/filler")) return "cannot fill the disk";
      Assemble(1);
      Assemble(2);
      r.Equal(Narrow(TextOf("progresText")), std::string("solved 3 of 20"), "the screen");
      r.Check(Active("NotSaved"), "the line is shown while writes fail");
      r.Check(TextOf("NotSaved") == Translation::m_notSaved[0], "the line is in English");
      const auto onDisk = SavesXMLLogic::ReadFile(SavesXMLLogic::path());
      r.Equal(onDisk ? Words(onDisk->indexSolvedWords[0]) : "none", std::string("0 "),
              "the file while the disk is full");

      std::filesystem::remove(data + "/filler");
      if (c.bySolving) {
        Assemble(3);
      } else {
        SavesXMLLogic::WritePending();
      }
      Frames(1);
      const auto after = SavesXMLLogic::ReadFile(SavesXMLLogic::path());
      if (!after) return r.text.str() + "no readable file once there is room\n";
      r.Equal(Words(after->indexSolvedWords[0]), std::string(c.bySolving ? "0 1 2 3 " : "0 1 2 "),
              "the solved words on disk");
      r.Equal(std::to_string(after->coins), Narrow(TextOf("coinsText")), "the coins on disk");
      r.Check(!Active("NotSaved"), "the line goes once a write holds");
      Reopen();
      r.Equal(Narrow(TextOf("progresText")),
              std::string(c.bySolving ? "solved 4 of 20" : "solved 3 of 20"), "after a reopen");
      return r.text.str();
    });
    if (!failure) GTEST_SKIP() << "this machine gives no mount namespace to a test";
    EXPECT_EQ(*failure, "");
  }
}

}  // namespace
