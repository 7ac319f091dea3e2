/*
 * Pins down when the engine runs things: waking, starting, destroying, routines, clips and taps,
 * relative to the frame and to each other. Components here write each hook they get to one shared
 * list, and the tests compare that list, or counters, with the expected order after an exact
 * number of frames. Much of it rests on deferral: a scene switch or a destroy asked for during a
 * frame is carried out as the frame ends, so the tests look both before and after that point. A
 * frame is 1/60 s, which is why times are written as frame counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by the tests of this file, so it must be emptied before each use. The fixture does so in
// SetUp, and the table test does it for each row.
std::vector<std::string> g_calls;

// Records its hooks as "name:hook".
class Probe : public Component {
 public:
  explicit Probe(std::string name) : m_name(std::move(name)) {}
  int updates = 0;

 protected:
  void Awake() override { g_calls.push_back(m_name + ":awake"); }
  void Start() override { g_calls.push_back(m_name + ":start"); }
  // Counted instead of logged, so the call list holds just the hooks that run once and does not
  // grow with the frames.
  void Update(float) override { ++updates; }
  void OnDestroy() override { g_calls.push_back(m_name + ":destroy"); }

 private:
  std::string m_name;
};

// Has no end of its own: it stops when the engine drops it. The wait comes first, so nothing is
// counted at the moment of starting. The counter is held by reference and must outlive the
// routine.
Routine Ticker(int& steps, float every) {
  for (;;) {
    co_await WaitSeconds{every};
    ++steps;
  }
}

class EngineLifecycle : public testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  TestWorld world;
};

// The first load builds the scene and wakes its components before LoadScene returns. The starts
// wait for the next frame, so each start may rely on its neighbours being awake.
TEST_F(EngineLifecycle, ComponentsOfOneObjectStartInOrderAfterEveryAwake) {
  world.engine.RegisterScene(0, [](Object& root) {
    Object& o = root.CreateChild("controller");
    o.Add<Probe>("first");
    o.Add<Probe>("second");
  });
  world.engine.LoadScene(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:awake", "second:awake"}));
  world.Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:awake", "second:awake", "first:start",
                                               "second:start"}));
}

// Neither Start nor Update reaches a hidden object, however many frames pass. Showing it gives
// both in the next frame.
TEST_F(EngineLifecycle, ComponentOnHiddenObjectStartsWhenFirstShown) {
  Probe* probe = nullptr;
  Object* panel = nullptr;
  world.engine.RegisterScene(0, [&](Object& root) {
    panel = &root.CreateChild("panel");
    panel->SetActive(false);
    probe = &panel->Add<Probe>("panel");
  });
  world.engine.LoadScene(0);
  world.Frames(3);
  EXPECT_FALSE(probe->Started());
  EXPECT_EQ(probe->updates, 0);
  panel->SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(probe->Started());
  EXPECT_EQ(probe->updates, 1);
  // Hiding and showing again must not bring a second start.
  panel->SetActive(false);
  panel->SetActive(true);
  world.Frames(1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "panel:start"), 1);
}

// The old scene stays whole, and can still be searched, until the running frame is over. A caller
// may therefore ask for a switch and go on using its objects.
TEST_F(EngineLifecycle, SceneSwitchWaitsForTheFrameEndAndDestroysAllButKeptObjects) {
  Object* kept = nullptr;
  world.engine.RegisterScene(0, [&](Object& root) {
    root.CreateChild("old").Add<Probe>("old");
    kept = &root.CreateChild("keeper");
    kept->Add<Probe>("keeper");
  });
  world.engine.RegisterScene(1, [](Object& root) { root.CreateChild("new").Add<Probe>("new"); });
  world.engine.LoadScene(0);
  world.engine.KeepAcrossScenes(*kept);
  world.Frames(1);
  world.engine.LoadScene(1);
  EXPECT_EQ(world.engine.ActiveSceneIndex(), 0) << "the switch is deferred";
  EXPECT_NE(world.engine.FindByName("old"), nullptr);
  world.Frames(1);
  EXPECT_EQ(world.engine.ActiveSceneIndex(), 1);
  EXPECT_EQ(world.engine.FindByName("old"), nullptr);
  // The same object, not a rebuilt one: the pointer from before the switch still holds.
  EXPECT_EQ(world.engine.FindByName("keeper"), kept);
  EXPECT_NE(world.engine.FindByName("new"), nullptr);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "old:destroy"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "keeper:destroy"), 0);
}

// Destroying the parent is enough: the child's hook runs too, once, and neither hook runs before
// the frame ends.
TEST_F(EngineLifecycle, DestroyIsDeferredAndRunsHooksOfTheWholeSubtree) {
  Object* parent = nullptr;
  world.engine.RegisterScene(0, [&](Object& root) {
    parent = &root.CreateChild("parent");
    parent->Add<Probe>("parent");
    parent->CreateChild("child").Add<Probe>("child");
  });
  world.engine.LoadScene(0);
  world.Frames(1);
  parent->Destroy();
  EXPECT_EQ(parent->ChildCount(), 1u) << "still there until the frame ends";
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child:destroy"), 0);
  world.Frames(1);
  EXPECT_EQ(world.engine.FindPath("parent"), nullptr);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child:destroy"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "parent:destroy"), 1);
}

TEST_F(EngineLifecycle, RoutinesResumeWhenTheirWaitIsOverAndEndWithTheirOwner) {
  Probe* probe = nullptr;
  world.engine.RegisterScene(0,
                             [&](Object& root) { probe = &root.CreateChild("o").Add<Probe>("o"); });
  world.engine.LoadScene(0);
  int steps = 0;
  probe->StartRoutine(Ticker(steps, 0.3f));
  // One frame short of the wait, so a routine that resumed early would be caught. The next frame
  // reaches 0.3 s, and 18 more reach 0.6 s for the second step.
  world.Frames(17);  // 0.283 s
  EXPECT_EQ(steps, 0);
  world.Frames(1);  // 0.3 s
  EXPECT_EQ(steps, 1);
  world.Frames(18);
  EXPECT_EQ(steps, 2);
  probe->GetObject().Destroy();
  // A full second, in which the ticker would have stepped three more times had it survived.
  world.Frames(60);
  EXPECT_EQ(steps, 2) << "the routine ended with its component";
}

TEST_F(EngineLifecycle, RoutinesEndWithTheSceneTheyBelongTo) {
  Probe* probe = nullptr;
  world.engine.RegisterScene(0,
                             [&](Object& root) { probe = &root.CreateChild("o").Add<Probe>("o"); });
  world.engine.RegisterScene(1, [](Object&) {});
  world.engine.LoadScene(0);
  int steps = 0;
  probe->StartRoutine(Ticker(steps, 0.1f));
  // The switch happens as the first frame ends, long before the first wait of 0.1 s is over, so
  // the ticker never gets a step.
  world.engine.LoadScene(1);
  world.Frames(60);
  EXPECT_EQ(steps, 0);
}

TEST_F(EngineLifecycle, KeyedRoutinesStopOneByOneAndOneRunsUnderAKey) {
  Probe* probe = nullptr;
  world.engine.RegisterScene(0,
                             [&](Object& root) { probe = &root.CreateChild("o").Add<Probe>("o"); });
  world.engine.LoadScene(0);
  int blink = 0, pulse = 0, replaced = 0, plain = 0;
  probe->StartRoutine("blink", Ticker(blink, 0.1f));
  probe->StartRoutine("pulse", Ticker(replaced, 0.1f));
  // Starting under a key in use drops the routine that held it. "replaced" stays at 0 for the rest
  // of the test.
  probe->StartRoutine("pulse", Ticker(pulse, 0.1f));
  probe->StartRoutine(Ticker(plain, 0.1f));
  // Six frames are 0.1 s, one step for each routine still running.
  world.Frames(6);
  EXPECT_EQ((std::vector{blink, pulse, replaced, plain}), (std::vector{1, 1, 0, 1}));
  probe->StopRoutine("blink");
  probe->StopRoutine("");  // unkeyed routines go only with all of them
  world.Frames(6);
  EXPECT_EQ((std::vector{blink, pulse, replaced, plain}), (std::vector{1, 2, 0, 2}));
  // "pulse" and the routine without a key. The stopped and the replaced ones no longer count.
  EXPECT_EQ(probe->RunningRoutines(), 2u);
}

// Counts its steps; on the second it stops itself or hands its key to a ticker.
Routine Handing(Component& owner, std::string key, int& steps, int* handedTo) {
  for (;;) {
    co_await WaitSeconds{0.1f};
    // The first step only loops round. On the second the routine gives up its key and runs on to
    // the next wait, from which it is not resumed, so the count stays at 2.
    if (++steps < 2) continue;
    if (handedTo)
      owner.StartRoutine(key, Ticker(*handedTo, 0.1f));
    else
      owner.StopRoutine(key);
  }
}

// Both cases change the set of routines while one of that set is running, so the engine must not
// free the running one under its own feet.
TEST_F(EngineLifecycle, ARoutineMayStopItselfOrHandItsKeyOn) {
  Probe* probe = nullptr;
  world.engine.RegisterScene(0,
                             [&](Object& root) { probe = &root.CreateChild("o").Add<Probe>("o"); });
  world.engine.LoadScene(0);
  int stopping = 0, handing = 0, successor = 0;
  probe->StartRoutine("stop", Handing(*probe, "stop", stopping, nullptr));
  probe->StartRoutine("hand", Handing(*probe, "hand", handing, &successor));
  world.Frames(60);
  EXPECT_EQ(stopping, 2);
  EXPECT_EQ(handing, 2);
  // Handing over happens at 0.2 s and the ticker waits first, so it steps at 0.3, 0.4 and so on to
  // 1.0 s: eight times in the 60 frames.
  EXPECT_EQ(successor, 8);  // from 0.2 s on, every 0.1 s
  EXPECT_EQ(probe->RunningRoutines(), 1u);
}

// The text is copied into the routine, as the callers pass temporaries that are gone before the
// wait ends.
Routine Say(std::string& said, std::string what, float after) {
  co_await WaitSeconds{after};
  said += what;
}

TEST_F(EngineLifecycle, RoutinesDueInOneFrameResumeInTreeOrderWhateverOrderTheyStartedIn) {
  Probe* probes[4] = {};
  world.engine.RegisterScene(0, [&](Object& root) {
    Object& a = root.CreateChild("a");
    probes[0] = &a.Add<Probe>("a0");
    probes[1] = &a.Add<Probe>("a1");
    probes[2] = &a.CreateChild("child").Add<Probe>("child");
    probes[3] = &root.CreateChild("b").Add<Probe>("b");
  });
  world.engine.LoadScene(0);
  std::string said;
  // Started in the reverse of tree order with equal waits, so an engine that resumed by starting
  // order would say "3210".
  for (int i : {3, 2, 1, 0}) probes[i]->StartRoutine(Say(said, std::to_string(i), 0.1f));
  world.Frames(6);
  EXPECT_EQ(said, "0123") << "an object, its components in order, then its children";
  // Putting "b" before "a" swaps the order for waits started afterwards: 3 now comes before 2,
  // even though 2 is started first.
  probes[3]->GetObject().SetSiblingIndex(0);
  probes[2]->StartRoutine(Say(said, "2", 0.1f));
  probes[3]->StartRoutine(Say(said, "3", 0.1f));
  world.Frames(6);
  EXPECT_EQ(said, "012332") << "a moved object runs in its new place";
}

// The index is the place after the move: the child is taken out and then put in. From "abcd",
// moving "a" to 2 leaves "bcd" and inserts after "c", giving "bcad".
TEST(ObjectTree, MovingAChildKeepsTheOrderOfTheOthers) {
  TestWorld world;
  Object& parent = world.engine.SceneRoot().CreateChild("p");
  for (const char* name : {"a", "b", "c", "d"}) parent.CreateChild(name);
  auto order = [&] {
    std::string s;
    for (size_t i = 0; i < parent.ChildCount(); ++i) s += parent.Child(i)->Name();
    return s;
  };
  parent.Child(0)->SetSiblingIndex(2);
  EXPECT_EQ(order(), "bcad");
  parent.Child(3)->SetSiblingIndex(0);
  EXPECT_EQ(order(), "dbca");
  EXPECT_EQ(parent.Child(1)->SiblingIndex(), 1);
  parent.Child(1)->SetSiblingIndex(99);  // past the end: the last place
  EXPECT_EQ(order(), "dcab");
}

TEST(ObjectTree, WorldPlacementFollowsParentsAndTemplatesKeepLocalPlacement) {
  TestWorld world;
  Object& parent = world.engine.SceneRoot().CreateChild("p");
  parent.localPosition = {100, 200, 0};
  parent.localScale = {2, 2, 1};
  // A template is a function that builds a fresh object, so every instance is separate and brings
  // its own local placement.
  Template prototype = [] {
    auto o = std::make_unique<Object>("copy");
    o->localPosition = {10, 5, 0};
    return o;
  };
  Object& copy = world.engine.Instantiate(prototype, parent);
  EXPECT_EQ(copy.localPosition, (Vec3{10, 5, 0}));
  // Parent position plus scaled local position: 100 + 2 * 10 = 120 and 200 + 2 * 5 = 210.
  EXPECT_EQ(copy.WorldPosition(), (Vec3{120, 210, 0}));
  copy.SetWorldPosition({0, 0, 0});
  // The way back divides by the parent's scale: (0 - 100) / 2 = -50 and (0 - 200) / 2 = -100.
  EXPECT_EQ(copy.localPosition, (Vec3{-50, -100, 0}));
}

TEST(Clips, TracksEaseAndEventsFireOnceAtTheirTime) {
  TestWorld world;
  Object& o = world.engine.SceneRoot().CreateChild("o");
  Object& child = o.CreateChild("child");
  auto& player = o.Add<AnimationPlayer>();
  int fired = 0;
  player.AddClip({"grow", 0.5f, {{"child", Channel::Scale, {{0, 0}, {0.5f, 1}}}}, {{0.25f, [&] {
                                                                                      ++fired;
                                                                                    }}}});
  world.Frames(1);
  player.Play("grow");
  // No frame has run since Play, so Play itself applies the clip's first values. Otherwise the
  // object could be seen at its old scale first.
  EXPECT_EQ(child.localScale.x, 0);
  // Halfway along the clip: the scale is 0.5 and the event, due at this very moment, has fired.
  world.Frames(15);  // 0.25 s
  EXPECT_NEAR(child.localScale.x, 0.5f, 1e-3);
  EXPECT_EQ(fired, 1);
  world.Frames(30);
  EXPECT_FLOAT_EQ(child.localScale.x, 1);
  EXPECT_EQ(fired, 1);
  // An empty name means that no clip is playing.
  EXPECT_EQ(player.Playing(), "");
}

TEST(Clips, SequencesAndParallelGroupsCompose) {
  TestWorld world;
  Object& o = world.engine.SceneRoot().CreateChild("o");
  auto& player = o.Add<AnimationPlayer>();
  std::vector<std::string> fired;
  const Clip grow{"grow",
                  0.2f,
                  {{"", Channel::Scale, {{0, 0}, {0.2f, 1}}}},
                  {{0, [&] { fired.push_back("grow"); }}}};
  const Clip slide{"slide",
                   0.3f,
                   {{"", Channel::PositionX, {{0, 0}, {0.3f, 90}}}},
                   {{0.3f, [&] { fired.push_back("slid"); }}}};
  // Its first key comes late: it holds 0.5 from its start.
  const Clip shrink{"shrink", 0.4f, {{"", Channel::Scale, {{0.2f, 0.5f}, {0.4f, 0}}}}, {}};
  // A parallel group is as long as its longest member, 0.3 s, and the sequence adds the shrink's
  // 0.4 s for 0.7 s in all. Tracks and events of a later clip are moved on by the length of what
  // comes before.
  const Clip whole = Clip::Sequence("whole", {Clip::Parallel("in", {grow, slide}), shrink});
  EXPECT_FLOAT_EQ(whole.length, 0.7f);
  player.AddClip(whole);
  player.Play("whole");
  struct Step {
    int frames;
    float scale, x;
  };
  // Grown by 0.2 s, held till the slide ends at 0.3 s, then the shrink's first value till 0.5 s.
  for (const Step step :
       {Step{6, 0.5f, 30}, Step{9, 1, 75}, Step{9, 0.5f, 90}, Step{12, 0.25f, 90}}) {
    world.Frames(step.frames);
    EXPECT_NEAR(o.localScale.x, step.scale, 1e-3) << world.engine.Time();
    EXPECT_NEAR(o.localPosition.x, step.x, 1e-3) << world.engine.Time();
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"grow", "slid"}));
  // Makes 43 frames, one more than the 42 that 0.7 s takes.
  world.Frames(7);
  EXPECT_FLOAT_EQ(o.localScale.x, 0);
  EXPECT_EQ(player.Playing(), "");
}

TEST(Clips, AnUnknownClipIsLoggedAndIgnored) {
  TestWorld world;
  Object& o = world.engine.SceneRoot().CreateChild("panel");
  auto& player = o.Add<AnimationPlayer>();
  // Captured from here on, so the list holds what Play and the frame after it log.
  LogCapture log;
  player.Play("panel_start");
  world.Frames(1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
  // The message must name the clip that was asked for, or the log would not help to find the wrong
  // call.
  EXPECT_NE(log.Lines()[0].text.find("panel_start"), std::string::npos);
}

// The second tap reaches nobody: the upper button is disabled yet still in the way. Hiding it lets
// the third through to "below", and the tap at (300, 300) adds nothing.
TEST(Taps, GoToTheTopmostActiveInteractableButton) {
  TestWorld world;
  Object& root = world.engine.SceneRoot();
  std::vector<std::string> tapped;
  auto button = [&](const char* name) -> Object& {
    Object& o = root.CreateChild(name);
    o.localPosition = {100, 100, 0};
    o.size = {50, 50};
    // The name is captured by value, since the parameter is gone by the time the handler runs.
    o.Add<Button>().AddTapHandler([&tapped, name] { tapped.push_back(name); });
    return o;
  };
  button("below");
  Object& above = button("above");
  world.engine.QueueTap(100, 100);
  world.Frames(1);
  above.Get<Button>()->interactable = false;  // a disabled button still covers what is below
  world.engine.QueueTap(100, 100);
  world.Frames(1);
  above.SetActive(false);
  world.engine.QueueTap(100, 100);
  world.engine.QueueTap(300, 300);  // outside every button
  world.Frames(1);
  EXPECT_EQ(tapped, (std::vector<std::string>{"above", "below"}));
}

// Destroys other objects from its own destroy hook, as a panel tearing down what it owns.
class Owner : public Component {
 public:
  std::vector<Object*> owned;

 protected:
  // Runs in the middle of the engine's own destroying, so the objects named here may be already
  // marked, already gone through their hooks, or untouched.
  void OnDestroy() override {
    for (Object* o : owned) o->Destroy();
  }
};

// The owner on "a" covers three cases: its own child, a child of "b", which is being destroyed as
// well, and an object that nobody else destroys. Each must get its hook once, although the first
// two are reached by two routes.
TEST_F(EngineLifecycle, DestroyHooksMayDestroyWhatTheyOwnWhereverItIs) {
  Object* a = nullptr;
  Object* b = nullptr;
  Object* elsewhere = nullptr;
  world.engine.RegisterScene(0, [&](Object& root) {
    a = &root.CreateChild("a");
    Object& aChild = a->CreateChild("aChild");
    aChild.Add<Probe>("aChild");
    b = &root.CreateChild("b");
    Object& bChild = b->CreateChild("bChild");
    bChild.Add<Probe>("bChild");
    elsewhere = &root.CreateChild("elsewhere");
    elsewhere->Add<Probe>("elsewhere");
    a->Add<Owner>().owned = {&aChild, &bChild, elsewhere};
  });
  world.engine.RegisterScene(1, [](Object&) {});
  world.engine.LoadScene(0);
  world.Frames(1);
  a->Destroy();
  b->Destroy();
  // The second frame leaves room for "elsewhere", which is not marked until the hooks run at the
  // end of the first.
  world.Frames(2);
  EXPECT_EQ(world.engine.FindByName("elsewhere"), nullptr);
  for (const char* name : {"aChild:destroy", "bChild:destroy", "elsewhere:destroy"})
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), name), 1) << name;

  // The same hooks while the whole scene goes.
  world.engine.LoadScene(0);
  world.Frames(1);
  world.engine.LoadScene(1);
  world.Frames(3);
  // The list was not emptied in between: one from the first part and one from this scene going.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "elsewhere:destroy"), 2);
}

// A back end that keeps every frame it is asked to show.
struct RecordingPlatform : platform::HeadlessPlatform {
  using HeadlessPlatform::HeadlessPlatform;
  // Answers that it draws, so that the engine hands its frames to Present.
  bool Draws() const override { return true; }
  // Stores a copy, so each list can still be read after the engine has moved on.
  void Present(const DrawList& frame) override { frames.push_back(frame); }
  std::vector<DrawList> frames;
};

class HideOnStart : public Component {
 protected:
  void Start() override { GetObject().SetActive(false); }
};

// The second frame ends with the switch and the third is the new scene's first. A picture of 100
// by 100 would show in it if drawing came before the starts, so the empty lists prove the order.
TEST(Drawing, ANewSceneIsFirstShownAfterItsStarts) {
  RecordingPlatform platform(PICTILE_ASSETS);
  Engine engine(platform, 1);
  engine.RegisterScene(0, [](Object&) {});
  engine.RegisterScene(1, [](Object& root) {
    Object& panel = root.CreateChild("panel");
    panel.size = {100, 100};
    panel.Add<Picture>();
    panel.Add<HideOnStart>();
  });
  engine.LoadScene(0);
  // Calls Engine directly, not through TestWorld, because this test brings its own platform.
  engine.Frame(1.0 / 60, {});
  engine.LoadScene(1);
  engine.Frame(1.0 / 60, {});
  engine.Frame(1.0 / 60, {});
  ASSERT_EQ(platform.frames.size(), 3u);
  for (const DrawList& frame : platform.frames)
    EXPECT_TRUE(frame.empty()) << "the panel hid itself before it was ever drawn";
}

// The handler belongs to the clip that it replaces. If the engine dropped the old clip at once,
// the running function and its captures would be freed before its last line.
TEST(Clips, AnEventMayReplaceThePlayingClip) {
  TestWorld world;
  Object& o = world.engine.SceneRoot().CreateChild("o");
  auto& player = o.Add<AnimationPlayer>();
  auto captured = std::make_shared<int>(0);
  player.AddClip({"first", 0.1f, {}, {{0.05f, [&player, captured] {
                                         player.AddClip({"first", 0.1f, {}, {}});
                                         // Reads a capture after the replacement, which is what
                                         // would break if the handler had been freed. The new clip
                                         // has no events, so the count stays at 1.
                                         ++*captured;  // still alive while it runs
                                       }}}});
  player.Play("first");
  world.Frames(10);
  EXPECT_EQ(*captured, 1);
}

// Just the panel is marked, and the button inside is still in the tree during this frame. The
// engine has to look at the parents too before it lets the tap through.
TEST(Taps, NoneReachesAButtonInsideAnObjectBeingDestroyed) {
  TestWorld world;
  Object& panel = world.engine.SceneRoot().CreateChild("panel");
  Object& button = panel.CreateChild("button");
  button.localPosition = {100, 100, 0};
  button.size = {50, 50};
  int taps = 0;
  button.Add<Button>().AddTapHandler([&] { ++taps; });
  world.Frames(1);
  panel.Destroy();
  world.engine.QueueTap(100, 100);
  world.Frames(1);
  EXPECT_EQ(taps, 0);
}

// Builds what a row needs under the scene root before the first frame.
using Build = std::function<void(Object& root)>;

// Makes a child in its start, with a spawner one lower or, at the bottom, a probe: objects made
// while the starts run, each a round later than its parent.
class Spawner : public Component {
 public:
  explicit Spawner(int depth) : m_depth(depth) {}

 protected:
  // The start is logged before the child is made, so the list shows parent before child. A depth
  // of 3 runs 3, 2, 1 and then the probe.
  void Start() override {
    g_calls.push_back("spawner" + std::to_string(m_depth) + ":start");
    Object& child = GetObject().CreateChild("spawned");
    if (m_depth > 1)
      child.Add<Spawner>(m_depth - 1);
    else
      child.Add<Probe>("spawned");
  }

 private:
  int m_depth;
};

// Adds a child with a probe in its first frame and destroys it at once.
class Fleeting : public Component {
 protected:
  void Update(float) override {
    // The row runs two frames, and without this guard the second would make another child.
    if (m_done) return;
    m_done = true;
    Object& child = GetObject().CreateChild("fleeting");
    child.Add<Probe>("fleeting");
    // Destroyed before the engine has woken it, so the probe must record neither an awake nor a
    // destroy.
    child.Destroy();
  }

 private:
  bool m_done = false;
};

// Each row builds straight under the root of a fresh world, runs its frames and compares the whole
// call list, so an extra or missing hook fails as surely as one out of order.
TEST(EngineFrame, HooksRunInTheFrameTheyAreDue) {
  struct Case {
    const char* name;
    Build build;
    int frames;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"objects made in starts start in the same frame",
       [](Object& root) { root.CreateChild("o").Add<Spawner>(3); },
       1,
       {"spawner3:start", "spawner2:start", "spawner1:start", "spawned:awake", "spawned:start"}},
      {"a component added and destroyed in one frame never wakes",
       [](Object& root) { root.CreateChild("o").Add<Fleeting>(); },
       2,
       {}},
      {"a panel that a tap opens starts before the frame is drawn",
       [](Object& root) {
         Object& panel = root.CreateChild("panel");
         panel.SetActive(false);
         panel.Add<Probe>("panel");
         Object& open = root.CreateChild("open");
         open.localPosition = {100, 100, 0};
         open.size = {50, 50};
         // The handler refers to the panel in the tree, which is still there when the tap arrives.
         open.Add<Button>().AddTapHandler([&panel] { panel.SetActive(true); });
         // Queued before the first frame, so the opening tap, the start and the drawing fall into
         // the same frame.
         Engine::Get().QueueTap(100, 100);
       },
       1,
       {"panel:awake", "panel:start"}},
      {"an object built apart wakes when it enters the tree, depth first",
       [](Object& root) {
         auto apart = std::make_unique<Object>("apart");
         apart->Add<Probe>("apart");
         apart->CreateChild("child").Add<Probe>("child");
         // A marker in the list: hooks recorded after it ran once the object had joined the tree,
         // not while it was being built.
         g_calls.push_back("built");
         root.AddChild(std::move(apart));
       },
       1,
       {"built", "apart:awake", "child:awake", "apart:start", "child:start"}},
      {"a child destroyed before it enters the tree goes unwoken",
       [](Object& root) {
         auto apart = std::make_unique<Object>("apart");
         apart->Add<Probe>("apart");
         Object& gone = apart->CreateChild("gone");
         gone.Add<Probe>("gone");
         // Destroyed while still outside the tree, where there is no wake to undo. Its probe must
         // stay silent when the rest joins.
         gone.Destroy();
         // AddChild returns the object now in the tree, so "late" is added to a parent that has
         // already joined.
         root.AddChild(std::move(apart)).CreateChild("late").Add<Probe>("late");
       },
       1,
       {"apart:awake", "late:awake", "apart:start", "late:start"}},
      {"an object built and dropped outside the tree leaves nothing to wake",
       [](Object&) {
         // The pointer owns the object and frees it as this function returns, so the engine must
         // keep no note of its probe for the coming frame.
         auto dropped = std::make_unique<Object>("dropped");
         dropped->Add<Probe>("dropped");
       },
       1,
       {}},
  };
  for (const Case& c : cases) {
    TestWorld world;
    // Emptied after the previous row's world has gone, so whatever its end recorded does not count
    // here.
    g_calls.clear();
    c.build(world.engine.SceneRoot());
    world.Frames(c.frames);
    EXPECT_EQ(g_calls, c.calls) << c.name;
  }
}

// A press or a release at the test's one point, (100, 100).
InputEvents Pointer(bool down) {
  InputEvents input;
  input.pointers.push_back(
      {0, down ? InputEvents::Pointer::Phase::Down : InputEvents::Pointer::Phase::Up, 100, 100});
  return input;
}

TEST(Taps, ReachOnlyAButtonThatThePressBeganOnAndThatNothingVisibleCovers) {
  struct Case {
    const char* name;
    // Builds under the root with a button counting taps; runs between the press and release.
    std::function<void(Object& root, int& taps, std::function<void(TestWorld&)>& meanwhile)> build;
    int taps;
  };
  auto button = [](Object& parent, int& taps) -> Object& {
    Object& o = parent.CreateChild("button");
    o.localPosition = {100, 100, 0};
    o.size = {50, 50};
    o.Add<Button>().AddTapHandler([&taps] { ++taps; });
    return o;
  };
  // Added after the button, so it lies above it, and at 80 by 80 it hides the 50 by 50 button
  // completely.
  auto cover = [](Object& parent, float alpha) {
    Object& o = parent.CreateChild("cover");
    o.localPosition = {100, 100, 0};
    o.size = {80, 80};
    o.alpha = alpha;
    o.Add<Picture>();
  };
  const Case cases[] = {
      {"a plain button", [&](Object& root, int& taps, auto&) { button(root, taps); }, 1},
      {"under a faded picture",
       [&](Object& root, int& taps, auto&) {
         button(root, taps);
         cover(root, 0);
       },
       1},
      {"under a half-faded picture",
       [&](Object& root, int& taps, auto&) {
         button(root, taps);
         cover(root, 0.5f);
       },
       0},
      {"destroyed while pressed, with a new button in its place",
       [&](Object& root, int& taps, std::function<void(TestWorld&)>& meanwhile) {
         Object& first = button(root, taps);
         // Runs between press and release. The frame after Destroy frees the first button, and the
         // second then stands at the same point. The press must not pass to it, even if it reuses
         // the old one's slot.
         meanwhile = [&root, &first, &taps, button](TestWorld& world) {
           first.Destroy();
           world.Frames(1);
           button(root, taps);  // in the freed object's handle slot
         };
       },
       0},
  };
  for (const Case& c : cases) {
    TestWorld world;
    int taps = 0;
    // Does nothing by default, so rows without a middle part need not set it.
    std::function<void(TestWorld&)> meanwhile = [](TestWorld&) {};
    c.build(world.engine.SceneRoot(), taps, meanwhile);
    world.engine.Frame(1.0 / 60, Pointer(true));
    meanwhile(world);
    world.engine.Frame(1.0 / 60, Pointer(false));
    EXPECT_EQ(taps, c.taps) << c.name;
  }
}

// The first frame reaches about 0.017 s, so just the event at 0 is due in it. The one at 0.1 s
// lies exactly on the clip's end and must still fire. On an object marked for destroying not even
// the event at 0 does.
TEST(Clips, EventsFireOnceWhenReachedAndNeverOnAnObjectBeingDestroyed) {
  struct Case {
    const char* name;
    std::vector<float> times;
    bool destroyFirst;  // the object is destroyed before the clip's first frame
    int firedInFirstFrame;
    int fired;
  };
  const Case cases[] = {
      {"an event at the start", {0}, false, 1, 1},
      {"events at the start and on the way", {0, 0.05f, 0.1f}, false, 1, 3},
      {"events of an object marked for destroy", {0, 0.05f}, true, 0, 0},
  };
  for (const Case& c : cases) {
    TestWorld world;
    Object& o = world.engine.SceneRoot().CreateChild("o");
    auto& player = o.Add<AnimationPlayer>();
    int fired = 0;
    Clip clip{"clip", 0.1f, {}, {}};
    for (float time : c.times) clip.events.push_back({time, [&] { ++fired; }});
    player.AddClip(clip);
    world.Frames(1);
    player.Play("clip");
    // After Play, so the clip is already running when its object is marked.
    if (c.destroyFirst) o.Destroy();
    world.Frames(1);
    EXPECT_EQ(fired, c.firedInFirstFrame) << c.name;
    // Eleven frames in all, past the six that the clip lasts, so an event that fired twice would
    // show.
    world.Frames(10);
    EXPECT_EQ(fired, c.fired) << c.name;
  }
}

// Both events are due at 0.05 s and so in the same frame. The first marks the object, and the
// engine must check for that again before it goes on to the second.
TEST(Clips, AnEventThatDestroysItsObjectIsTheLastToFire) {
  TestWorld world;
  Object& o = world.engine.SceneRoot().CreateChild("o");
  auto& player = o.Add<AnimationPlayer>();
  std::vector<int> fired;
  player.AddClip({"end",
                  0.1f,
                  {},
                  {{0.05f,
                    [&] {
                      fired.push_back(1);
                      o.Destroy();
                    }},
                   {0.05f, [&] { fired.push_back(2); }}}});
  player.Play("end");
  world.Frames(10);
  EXPECT_EQ(fired, std::vector<int>{1});
}

// Starts a component like itself on a new child, without end.
class Endless : public Component {
 protected:
  // Each start leaves one new component to start, so the rounds within a frame would go on for
  // ever without a limit.
  void Start() override { GetObject().CreateChild("deeper").Add<Endless>(); }
};

// The engine gives up after 16 rounds, logs an error and returns from the frame. One component is
// left waiting, as each round makes just one.
TEST(EngineFrame, StartsThatBuildWithoutEndAreLoggedAndTheFrameGoesOn) {
  TestWorld world;
  world.engine.SceneRoot().CreateChild("o").Add<Endless>();
  LogCapture log;
  world.Frames(1);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "starts still made new components after 16 rounds; 1 wait for the next frame");
}

}  // namespace
