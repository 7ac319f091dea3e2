// The desktop's data folder: the first of XDG_DATA_HOME, HOME and the password database's home
// that gives a folder the game can write, and a refusal when none does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/DataHome.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Each row lists its candidates in the order XDG_DATA_HOME, HOME, password database. An XDG folder
// gets /Pictile/Pictile straight under it, a home gets /.local/share first. A missing XDG folder
// is created, while a missing home is passed over.
TEST(DataHome, TheFirstUsableCandidateByTheDesktopRules) {
  ScratchFolder f;
  fs::create_directories(f / "xdg");
  fs::create_directories(f / "home");
  fs::create_directories(f / "pw");
  // A plain file where a folder is wanted: nothing can be made beneath it, so rows that name it
  // must fall through to the next candidate.
  std::ofstream(f / "file");
  // Named strings, because the rows keep the pointers from c_str() until the loop ends.
  const std::string xdg = f / "xdg", home = f / "home", pw = f / "pw", file = f / "file",
                    missing = f / "missing", nohome = f / "nohome";
  const struct {
    const char* name;
    platform::DataHomes homes;
    std::string folder;  // empty: refused
  } cases[] = {
      {"XDG_DATA_HOME first", {xdg.c_str(), home.c_str(), pw.c_str()}, xdg + "/Pictile/Pictile"},
      {"XDG_DATA_HOME made when missing",
       {missing.c_str(), home.c_str(), pw.c_str()},
       missing + "/Pictile/Pictile"},
      {"a relative XDG_DATA_HOME is passed over",
       {"share", home.c_str(), pw.c_str()},
       home + "/.local/share/Pictile/Pictile"},
      {"HOME unset", {nullptr, nullptr, pw.c_str()}, pw + "/.local/share/Pictile/Pictile"},
      {"HOME empty", {"", "", pw.c_str()}, pw + "/.local/share/Pictile/Pictile"},
      {"HOME missing", {nullptr, nohome.c_str(), pw.c_str()}, pw + "/.local/share/Pictile/Pictile"},
      {"HOME a file", {nullptr, file.c_str(), pw.c_str()}, pw + "/.local/share/Pictile/Pictile"},
      {"XDG_DATA_HOME a file",
       {file.c_str(), home.c_str(), nullptr},
       home + "/.local/share/Pictile/Pictile"},
      {"nothing", {nullptr, nullptr, nullptr}, ""},
      {"nothing usable", {"relative", file.c_str(), ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<std::string> folder = platform::DesktopDataFolder(c.homes, error);
    if (c.folder.empty()) {
      // The streamed value is evaluated just when the expectation fails, which is when the
      // optional holds a folder to print.
      EXPECT_FALSE(folder) << *folder;
      EXPECT_NE(error.find("set HOME or XDG_DATA_HOME to a folder you can write, or pass "
                           "--data-dir"),
                std::string::npos)
          << error;
      EXPECT_FALSE(fs::exists(fs::current_path() / "Pictile")) << "never the working folder";
    } else {
      // An assertion, since the next lines dereference the optional.
      ASSERT_TRUE(folder) << error;
      EXPECT_EQ(*folder, c.folder);
      // The call must have created the whole path, not merely named it.
      EXPECT_TRUE(fs::is_directory(*folder));
    }
  }
}

}  // namespace
