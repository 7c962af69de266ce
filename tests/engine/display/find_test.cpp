// Display objects found by name in a subtree.
#include <gtest/gtest.h>

#include "../core/probe.hpp"
#include "engine/display/group.hpp"

namespace pk {
namespace {

// Small group trees show which object find() returns for a name. The search is depth-first and
// starts with the object itself, so "deep" inside the first group wins over "later", which sits
// higher up but comes after it.
TEST(DisplayFind, FindsTheFirstMatchInDrawingOrderParentsBeforeChildren) {
  auto root = std::make_shared<Group>();
  auto inner = std::make_shared<Group>();
  root->insert(inner);
  auto deep = testing::probe(inner.get(), 0, 0);
  auto later = testing::probe(root.get(), 0, 0);
  deep->name = "tile";
  later->name = "tile";
  EXPECT_EQ(root->find("tile"), deep);
  inner->name = "tile";
  EXPECT_EQ(root->find("tile"), inner);   // the parent comes before its child
  EXPECT_EQ(later->find("tile"), later);  // an object finds itself
  root->name = "root";
  EXPECT_EQ(root->find("root"), root);
}

TEST(DisplayFind, SearchesOnlyTheSubtree) {
  auto root = std::make_shared<Group>();
  auto left = std::make_shared<Group>();
  auto right = std::make_shared<Group>();
  root->insert(left);
  root->insert(right);
  testing::probe(right.get(), 0, 0)->name = "box";
  // The box hangs under the sibling group, and a search never climbs to the parent to reach it.
  EXPECT_EQ(left->find("box"), nullptr);
  EXPECT_NE(right->find("box"), nullptr);
}

TEST(DisplayFind, AnEmptyOrUnknownNameFindsNothing) {
  auto root = std::make_shared<Group>();
  testing::probe(root.get(), 0, 0);  // unnamed
  // The unnamed probe must not count as a match for the empty name.
  EXPECT_EQ(root->find(""), nullptr);
  EXPECT_EQ(root->find("missing"), nullptr);
  EXPECT_EQ(root->find("tile*"), nullptr);  // find() takes names literally
}

TEST(DisplayFind, ARemovedObjectIsNoLongerFoundFromItsOldParent) {
  auto root = std::make_shared<Group>();
  auto p = testing::probe(root.get(), 0, 0);
  p->name = "gone";
  // The test still holds the object through p, so it is leaving the tree that hides it, not its
  // destruction.
  p->removeSelf();
  EXPECT_EQ(root->find("gone"), nullptr);
}

}  // namespace
}  // namespace pk
