/*
 * Checks that a Handle gives back its object only while that object lives, and that destruction
 * works in a running tree and in one built by hand. Destruction has two steps: Destroy turns
 * handles to the object and its children null at once, while the object itself stays in its parent
 * until a frame ends. Tests with a TestWorld therefore step time through Frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(Handles, ResolveUntilTheObjectIsDestroyedAndNeverToTheNextInItsPlace) {
  TestWorld world;
  Object& root = world.engine.SceneRoot();
  Object& panel = root.CreateChild("panel");
  Object& child = panel.CreateChild("child");
  const Handle toPanel = panel.GetHandle();
  const Handle toChild = child.GetHandle();
  EXPECT_EQ(toPanel.Get(), &panel);
  EXPECT_EQ(Handle().Get(), nullptr);
  world.Frames(1);
  panel.Destroy();
  EXPECT_EQ(toPanel.Get(), nullptr) << "from the moment it is destroyed";
  EXPECT_EQ(toChild.Get(), nullptr) << "with its parent";
  world.Frames(1);
  Object& next = root.CreateChild("next");  // takes a freed slot
  // Asked again because a freed slot now holds a live object; a handle that knew its slot alone
  // would give back next.
  EXPECT_EQ(toPanel.Get(), nullptr);
  EXPECT_EQ(toChild.Get(), nullptr);
  EXPECT_EQ(next.GetHandle().Get(), &next);
}

TEST(Handles, ObjectsAreBuiltAndDestroyedWithoutAnEngine) {
  auto panel = std::make_unique<Object>("panel");
  panel->Add<Picture>();
  Object& child = panel->CreateChild("child");
  child.Add<Button>();
  const Handle handle = child.GetHandle();
  EXPECT_EQ(handle.Get(), &child);
  child.Destroy();
  EXPECT_TRUE(child.DestroyPending());
  EXPECT_EQ(handle.Get(), nullptr);
  panel.reset();
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST(ObjectTree, AnObjectDestroyedApartGoesAtTheEndOfTheFrameItEntersTheTreeIn) {
  TestWorld world;
  auto panel = std::make_unique<Object>("panel");
  Object& gone = panel->CreateChild("gone");
  panel->CreateChild("kept");
  gone.Destroy();
  Object& entered = world.engine.SceneRoot().AddChild(std::move(panel));
  // Still 2, since entering the tree removes nothing; the end of the frame does, which leaves
  // "kept" as child 0.
  EXPECT_EQ(entered.ChildCount(), 2u);
  world.Frames(1);
  ASSERT_EQ(entered.ChildCount(), 1u);
  EXPECT_EQ(entered.Child(0)->Name(), "kept");
}

}  // namespace
