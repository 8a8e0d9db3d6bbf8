/*
 * Tests OrderedList, a list of shared pointers whose ForEach walk stays valid while a visit
 * removes, clears or adds elements. The walk goes on to what is left after the current element and
 * visits elements appended at the back, but not ones put in front. Removed elements are freed at
 * once unless the visit still holds them. Snapshot gives the order for checks, and At, First and
 * Last skip what a walk has removed.
 */
#include "engine/scene/ordered_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexel {
namespace {

// Sets the flag at freed, when given, on destruction, so a test sees the moment the list drops its
// last reference.
struct Item {
  explicit Item(int id, bool* freed = nullptr) : id(id), freed(freed) {}
  ~Item() {
    if (freed) *freed = true;
  }
  int id;
  bool* freed;
};

using List = OrderedList<Item>;
using ItemPtr = std::shared_ptr<Item>;

std::vector<int> Ids(const List& list) {
  std::vector<int> ids;
  for (const ItemPtr& item : list.Snapshot()) ids.push_back(item->id);
  return ids;
}

struct Fixture {
  List list;
  std::vector<ItemPtr> items;  // items[i] has id i
  // items keeps its own references, so removals in these tests never free an element.
  explicit Fixture(int count) {
    for (int i = 0; i < count; ++i) {
      items.push_back(std::make_shared<Item>(i));
      list.PushBack(items.back());
    }
  }
};

struct WalkCase {
  const char* name;
  // Done once, while the walk visits the element with id 2 of 0..4.
  std::function<void(Fixture&)> change;
  std::vector<int> visited;
  std::vector<int> after;
};

class WalkChangeTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkChangeTest, WalkSeesWhatIsLeftAndWhatIsAppended) {
  const WalkCase& c = GetParam();
  Fixture fx(5);
  std::vector<int> visited;
  bool changed = false;
  fx.list.ForEach([&](const ItemPtr& item) {
    visited.push_back(item->id);
    // changed keeps the change to one call, since RemoveAndAddBack brings id 2 round a second
    // time.
    if (item->id == 2 && !changed) {
      changed = true;
      c.change(fx);
    }
  });
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(Ids(fx.list), c.after);
  EXPECT_EQ(fx.list.Size(), static_cast<int>(c.after.size()));
}

// Removing the current element or one already visited leaves the walk going, and removing the next
// one skips it. Clear ends the walk unless something is appended after it, and an element re-added
// at the back is visited again.
INSTANTIATE_TEST_SUITE_P(
    OrderedList, WalkChangeTest,
    ::testing::Values(
        WalkCase{"RemoveCurrent", [](Fixture& fx) { fx.list.Remove(fx.items[2]); }, {0, 1, 2, 3, 4},
                 {0, 1, 3, 4}},
        WalkCase{"RemoveNext", [](Fixture& fx) { fx.list.Remove(fx.items[3]); }, {0, 1, 2, 4}, {0, 1, 2, 4}},
        WalkCase{"RemoveCurrentAndNext",
                 [](Fixture& fx) {
                   fx.list.Remove(fx.items[2]);
                   fx.list.Remove(fx.items[3]);
                 },
                 {0, 1, 2, 4},
                 {0, 1, 4}},
        WalkCase{"RemoveVisited", [](Fixture& fx) { fx.list.Remove(fx.items[0]); }, {0, 1, 2, 3, 4},
                 {1, 2, 3, 4}},
        WalkCase{"RemoveLast", [](Fixture& fx) { fx.list.Remove(fx.items[4]); }, {0, 1, 2, 3}, {0, 1, 2, 3}},
        WalkCase{"ClearAll", [](Fixture& fx) { fx.list.Clear(); }, {0, 1, 2}, {}},
        WalkCase{"AppendIsVisited", [](Fixture& fx) { fx.list.PushBack(std::make_shared<Item>(9)); },
                 {0, 1, 2, 3, 4, 9},
                 {0, 1, 2, 3, 4, 9}},
        WalkCase{"PutFirstIsNotVisited", [](Fixture& fx) { fx.list.PushFront(std::make_shared<Item>(9)); },
                 {0, 1, 2, 3, 4},
                 {9, 0, 1, 2, 3, 4}},
        WalkCase{"ClearThenAppend",
                 [](Fixture& fx) {
                   fx.list.Clear();
                   fx.list.PushBack(std::make_shared<Item>(9));
                 },
                 {0, 1, 2, 9},
                 {9}},
        WalkCase{"RemoveAndAddBack",
                 [](Fixture& fx) {
                   fx.list.Remove(fx.items[2]);
                   fx.list.PushBack(fx.items[2]);
                 },
                 {0, 1, 2, 3, 4, 2},
                 {0, 1, 3, 4, 2}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(OrderedList, AnElementRemovedDuringItsVisitLivesUntilTheVisitEnds) {
  List list;
  bool freed = false;
  list.PushBack(std::make_shared<Item>(1, &freed));
  bool alive_after_remove = false;
  list.ForEach([&](const ItemPtr& item) {
    list.Remove(item);
    // The list held the only reference, yet the element lives while its own visit runs and is
    // freed once the walk ends.
    alive_after_remove = !freed && item->id == 1;
  });
  EXPECT_TRUE(alive_after_remove);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(list.Empty());
}

TEST(OrderedList, RemovedElementsAreFreedAtOnceEvenDuringAWalk) {
  List list;
  bool freed = false;
  list.PushBack(std::make_shared<Item>(0));
  list.PushBack(std::make_shared<Item>(1, &freed));
  bool freed_during_walk = false;
  list.ForEach([&](const ItemPtr& item) {
    if (item->id != 0) return;
    // Clearing frees item 1 at once, while the walk is still inside item 0's visit.
    list.Clear();
    freed_during_walk = freed;
  });
  EXPECT_TRUE(freed_during_walk);
}

TEST(OrderedList, NestedWalksAndPositionsStayConsistent) {
  Fixture fx(4);
  std::vector<int> inner_seen;
  fx.list.ForEach([&](const ItemPtr& outer) {
    if (outer->id != 1) return;
    fx.list.ForEach([&](const ItemPtr& inner) {
      inner_seen.push_back(inner->id);
      // The inner walk removes 0, which the outer walk has already passed.
      if (inner->id == 0) fx.list.Remove(inner);
    });
    // Positions read during a walk skip what was removed.
    EXPECT_EQ(fx.list.At(0)->id, 1);
    EXPECT_EQ(fx.list.First()->id, 1);
    EXPECT_EQ(fx.list.Last()->id, 3);
    // Three elements are left, so index 3 is past the end.
    EXPECT_EQ(fx.list.At(3), nullptr);
  });
  EXPECT_EQ(inner_seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Ids(fx.list), (std::vector<int>{1, 2, 3}));
}

TEST(OrderedList, AVisitCanEndTheWalkAndAThrowLeavesTheListWhole) {
  Fixture fx(4);
  std::vector<int> visited;
  fx.list.ForEach([&](const ItemPtr& item) {
    visited.push_back(item->id);
    // Returning false from a visit ends the walk after that element.
    return item->id != 1;
  });
  EXPECT_EQ(visited, (std::vector<int>{0, 1}));

  // Items 0 and 1 are already removed when the throw leaves the walk, so 2 and 3 remain and the
  // list still takes a PushFront.
  EXPECT_THROW(fx.list.ForEach([&](const ItemPtr& item) {
    fx.list.Remove(item);
    if (item->id == 1) throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(Ids(fx.list), (std::vector<int>{2, 3}));
  fx.list.PushFront(fx.items[0]);
  EXPECT_EQ(Ids(fx.list), (std::vector<int>{0, 2, 3}));
}

TEST(OrderedList, RemoveTakesTheFirstOccurrenceAndIgnoresStrangers) {
  Fixture fx(3);
  // Pushing item 0 again gives 0, 1, 2, 0; Remove takes the first 0 only.
  fx.list.PushBack(fx.items[0]);
  EXPECT_TRUE(fx.list.Remove(fx.items[0]));
  EXPECT_EQ(Ids(fx.list), (std::vector<int>{1, 2, 0}));
  const auto stranger = std::make_shared<Item>(7);
  EXPECT_FALSE(fx.list.Remove(stranger));
  EXPECT_FALSE(fx.list.Contains(stranger.get()));
  // A null pointer is not added, so the size stays 3.
  fx.list.PushBack(nullptr);
  EXPECT_EQ(fx.list.Size(), 3);
}

}  // namespace
}  // namespace vexel
