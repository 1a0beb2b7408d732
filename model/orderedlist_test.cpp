/*
 * Checks the ordered list one rule at a time, on short inputs whose outcome can be worked out by
 * hand. Lists are mostly built by listOf and read back by contents, which walks a copy so that the
 * cursor under test does not move. The comparisons decide what each case can show: byValue gives a
 * strict order, byTens and byFirstCharacter create ties, and isOdd matches without regard to the
 * key. byValue and byTens also count their calls in a shared counter, which the cost test sets to
 * zero before each measurement.
 */
#include "model/orderedlist.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Shared by the tests and never reset by the comparisons themselves, so a test must zero it right
// before the calls it measures.
int comparisons = 0;

std::int16_t byValue(const std::int16_t& a, const std::int16_t& b) {
  ++comparisons;
  if (a < b) {
    return -1;
  }
  return a > b ? 1 : 0;
}

// Matches odd numbers, whatever the key.
std::int16_t isOdd(const std::int16_t&, const std::int16_t& stored) {
  return stored % 2 != 0 ? 0 : 1;
}

// Orders by tens; numbers of one ten tie (positive both ways), and only equal
// numbers are the same element.
std::int16_t byTens(const std::int16_t& a, const std::int16_t& b) {
  ++comparisons;
  if (a / 10 != b / 10) {
    return a / 10 < b / 10 ? -1 : 1;
  }
  // A tie gives 1 in both directions, so a scan passes over tied elements and still reaches an
  // equal one among them.
  return a == b ? 0 : 1;
}

std::vector<std::int16_t> contents(const OrderedList<std::int16_t>& list) {
  // The copy begins at its first element, so the result is the whole content wherever the cursor
  // of `list` stands.
  OrderedList<std::int16_t> walk(list);
  std::vector<std::int16_t> values;
  std::int16_t value = 0;
  while (walk.next(value) == 0) {
    values.push_back(value);
  }
  return values;
}

// The results of insert are ignored, so a repeated value is silently dropped. Tests call reset
// before they walk the list it returns.
OrderedList<std::int16_t> listOf(std::initializer_list<std::int16_t> values,
                                 OrderedList<std::int16_t>::Compare compare = byValue) {
  OrderedList<std::int16_t> list;
  for (const std::int16_t value : values) {
    list.insert(value, compare);
  }
  return list;
}

TEST(OrderedListTest, InsertKeepsOrderAndRefusesEqualElements) {
  OrderedList<std::int16_t> list;
  EXPECT_EQ(list.insert(5, byValue), 0);
  EXPECT_EQ(list.insert(2, byValue), 0);
  EXPECT_EQ(list.insert(9, byValue), 0);
  EXPECT_EQ(list.insert(2, byValue), 1);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{2, 5, 9}));
}

TEST(OrderedListTest, TiedElementsKeepInsertionOrderAndEqualOnesAreRefusedAmongThem) {
  // 21 ties with 25 and goes behind it, 12 goes in front, and 23 passes both ties, which gives 12,
  // 25, 21, 23.
  OrderedList<std::int16_t> list = listOf({25, 21, 12, 23}, byTens);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{12, 25, 21, 23}));
  // 21 first meets 25, a tie, and is refused only at the stored 21 behind it. Looking at one
  // element of the run would not be enough.
  EXPECT_EQ(list.insert(21, byTens), 1);
  EXPECT_EQ(list.insert(25, byTens), 1);
  EXPECT_EQ(list.insert(29, byTens), 0);
  EXPECT_EQ(list.insert(15, byTens), 0);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{12, 15, 25, 21, 23, 29}));
}

TEST(OrderedListTest, NewListIsEmptyWithItsCursorAtTheEnd) {
  OrderedList<std::int16_t> list;
  // A value that no call should write, so the last check shows that failed calls leave the record
  // alone.
  std::int16_t record = 77;
  EXPECT_EQ(list.next(record), 1);
  EXPECT_EQ(list.findNext(record, isOdd), 1);
  EXPECT_EQ(list.find(record, byValue), 1);
  EXPECT_EQ(list.update(record, byValue), 1);
  EXPECT_EQ(list.remove(record, byValue), 1);
  EXPECT_EQ(record, 77);
}

TEST(OrderedListTest, FindNextHandsOutEachMatchOnceThenStops) {
  OrderedList<std::int16_t> list = listOf({1, 2, 3});
  list.reset();
  std::int16_t record = 0;
  EXPECT_EQ(list.findNext(record, isOdd), 0);
  EXPECT_EQ(record, 1);
  EXPECT_EQ(list.findNext(record, isOdd), 0);
  EXPECT_EQ(record, 3);
  // isOdd ignores the key, so 40 does not influence the search. It only shows that a failed call
  // writes nothing.
  record = 40;
  EXPECT_EQ(list.findNext(record, isOdd), 1);
  EXPECT_EQ(record, 40);
}

TEST(OrderedListTest, FindUpdateInsertAndAFailedFindNextDoNotDisturbAWalk) {
  OrderedList<std::int16_t> list = listOf({10, 20, 30});
  list.reset();
  std::int16_t record = 0;
  ASSERT_EQ(list.next(record), 0);
  std::int16_t missing = 9;
  // The cursor is on 20 here. The search passes 20 and 30 without a match and must not take the
  // cursor with it.
  EXPECT_EQ(list.findNext(missing, byValue), 1);
  std::int16_t key = 30;
  EXPECT_EQ(list.find(key, byValue), 0);
  EXPECT_EQ(list.update(key, byValue), 0);
  // 15 goes directly before 20, where the cursor is, and 5 goes to the front. Neither may appear
  // in the walk, which continues with 20.
  EXPECT_EQ(list.insert(15, byValue), 0);
  EXPECT_EQ(list.insert(5, byValue), 0);
  ASSERT_EQ(list.next(record), 0);
  EXPECT_EQ(record, 20);
  ASSERT_EQ(list.next(record), 0);
  EXPECT_EQ(record, 30);
}

TEST(OrderedListTest, InsertingAtTheEndOfAFinishedWalkKeepsItFinished) {
  OrderedList<std::int16_t> list = listOf({1});
  list.reset();
  std::int16_t record = 0;
  ASSERT_EQ(list.next(record), 0);
  // The cursor is already behind the 1, at the end. The 2 goes in before that end, so the walk
  // does not pick it up.
  list.insert(2, byValue);
  EXPECT_EQ(list.next(record), 1);
}

TEST(OrderedListTest, UpdateThatChangesTheKeyLeavesTheElementWhereItWas) {
  OrderedList<std::int16_t> list = listOf({1, 2, 3});
  const std::int16_t changed = 50;
  // The first odd element is 1, so 50 takes its place at the front and is not moved to where its
  // value belongs.
  ASSERT_EQ(list.update(changed, isOdd), 0);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{50, 2, 3}));
  // Removing and inserting again is what brings a changed element to its ordered place, here
  // behind 3.
  ASSERT_EQ(list.remove(changed, byValue), 0);
  ASSERT_EQ(list.insert(changed, byValue), 0);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{2, 3, 50}));
  // Out of order now: inserting still follows the scan from the front.
  ASSERT_EQ(list.update(std::int16_t{0}, byValue), 1);
  // Replaces the 3, which leaves 2, 70, 50.
  ASSERT_EQ(list.update(std::int16_t{70}, isOdd), 0);
  // 60 stops at 70, the first greater element from the front. Comparing with the last element
  // alone, 50, would wrongly append it, so a shortcut at the tail must not be used on an unsorted
  // list.
  EXPECT_EQ(list.insert(60, byValue), 0);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{2, 60, 70, 50}));
}

TEST(OrderedListTest, RemoveDestroysOnlyTheFirstMatch) {
  OrderedList<std::int16_t> list = listOf({1, 2, 3, 4});
  EXPECT_EQ(list.remove(0, isOdd), 0);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{2, 3, 4}));
}

TEST(OrderedListTest, RemovingTheElementUnderTheCursorMovesTheCursorOn) {
  OrderedList<std::int16_t> list = listOf({1, 2, 3});
  list.reset();
  std::int16_t record = 0;
  ASSERT_EQ(list.next(record), 0);
  // The cursor is on the 2 being removed, so it has to move to 3 and not be left on an element
  // that is gone.
  ASSERT_EQ(list.remove(2, byValue), 0);
  ASSERT_EQ(list.next(record), 0);
  EXPECT_EQ(record, 3);
}

// Inserts tell where the element went, in the list afterwards; takeOut and putIn at those places
// give the list back, the walk's cursor on the element it was on.
TEST(OrderedListTest, ElementsTakenOutByPlaceArePutBackWhereTheyWere) {
  OrderedList<std::int16_t> list = listOf({10, 20, 30}, byTens);
  std::size_t at = 0;
  ASSERT_EQ(list.insert(std::int16_t{21}, byTens, &at), 0);
  EXPECT_EQ(at, 2U);
  std::vector<std::size_t> placed;
  // 30 is already stored, so one element is refused, and `placed` holds no entry for it. The other
  // places count in the finished list: 5 at 0, 22 at 4 and 40 at 6.
  EXPECT_EQ(list.insertAll({std::int16_t{5}, std::int16_t{22}, std::int16_t{30}, std::int16_t{40}},
                           byTens, &placed),
            1U);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{5, 10, 20, 21, 22, 30, 40}));
  EXPECT_EQ(placed, (std::vector<std::size_t>{0, 4, 6}));
  list.reset();
  std::int16_t record = 0;
  for (int step = 0; step < 4; ++step) ASSERT_EQ(list.next(record), 0);  // on 22
  // Places count in the list before anything is taken out, so 1, 3 and 6 mean 10, 21 and 40.
  const std::vector<std::int16_t> taken = list.takeOut({1, 3, 6});
  EXPECT_EQ(taken, (std::vector<std::int16_t>{10, 21, 40}));
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{5, 20, 22, 30}));
  // Here the places count in the list after everything is back, so the same numbers undo takeOut.
  // The cursor stays on 22 through both calls.
  list.putIn({1, 3, 6}, taken, byTens);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{5, 10, 20, 21, 22, 30, 40}));
  ASSERT_EQ(list.next(record), 0);
  EXPECT_EQ(record, 22);
  // Still in order: the next insert is placed as before.
  ASSERT_EQ(list.insert(std::int16_t{23}, byTens, &at), 0);
  EXPECT_EQ(at, 5U);
  EXPECT_EQ(list.indexOf(30, byTens), 6U);
  // An element that is not found is reported as the size, one past the last valid place.
  EXPECT_EQ(list.indexOf(99, byTens), list.size());
}

TEST(OrderedListTest, RemovingTheLastElementsKeepsAppendingInOrder) {
  struct Case {
    const char* name;
    std::vector<std::int16_t> removed;
    std::vector<std::int16_t> inserted;
    std::vector<std::int16_t> expected;
  };
  // Each case starts from 12, 25, 21, 29 and takes away a different part of the tail's run. In the
  // second, 12 becomes the tail, so 18 and 13 tie with it and line up behind, while a second 12 is
  // refused.
  const Case cases[] = {
      {"last of a tied run", {29}, {28, 21}, {12, 25, 21, 28}},
      {"whole tied run", {29, 25, 21}, {18, 13, 12}, {12, 18, 13}},
      {"everything", {29, 25, 21, 12}, {5, 3}, {5, 3}},
      {"first", {12}, {24, 30}, {25, 21, 29, 24, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderedList<std::int16_t> list = listOf({12, 25, 21, 29}, byTens);
    for (const std::int16_t value : c.removed) {
      ASSERT_EQ(list.remove(value, byValue), 0);
    }
    for (const std::int16_t value : c.inserted) {
      // The result is not checked, because some cases offer a value that is still stored, such as
      // 21 in the first.
      list.insert(value, byTens);
    }
    EXPECT_EQ(contents(list), c.expected);
  }
}

// Orders texts by their first character; texts with the same first
// character tie, and only equal texts are the same element.
std::int16_t byFirstCharacter(const std::string& a, const std::string& b) {
  if (a.front() != b.front()) {
    return a.front() < b.front() ? -1 : 1;
  }
  return a == b ? 0 : 1;
}

// Long enough to live outside the string object, so a move takes it away.
std::string longText(char first, char rest = '-') { return first + std::string(40, rest); }

TEST(OrderedListTest, MovedInElementsTakeTheirPlaceAndARefusedOneKeepsWhatItHeld) {
  const std::vector<std::string> inOrder = {longText('a'), longText('m'), longText('z'),
                                            longText('z', '+')};
  OrderedList<std::string> list;
  // Starts with m so that a has to go in front of it. The two z texts then append, the second
  // behind the first because they tie.
  for (const std::size_t index : {1, 0, 2, 3}) {
    std::string element = inOrder[index];
    EXPECT_EQ(list.insert(std::move(element), byFirstCharacter), 0);
  }
  struct Case {
    const char* name;
    std::string element;
  };
  // The three duplicates sit at different spots, so each way of finding one has to refuse it
  // before the text is moved from.
  const Case refused[] = {
      {"the same as the first, met scanning from the front", inOrder[0]},
      {"the same as an earlier element of the tail's tied run", inOrder[2]},
      {"the same as the last element", inOrder[3]},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    std::string element = c.element;
    // The caller still owns the text when the insert is refused, so it must be intact afterwards.
    EXPECT_EQ(list.insert(std::move(element), byFirstCharacter), 1);
    EXPECT_EQ(element, c.element);
  }
  std::vector<std::string> texts;
  std::string text;
  list.reset();
  while (list.next(text) == 0) {
    texts.push_back(text);
  }
  EXPECT_EQ(texts, inOrder);
}

TEST(OrderedListTest, ClearEmptiesTheListAndEndsTheWalk) {
  OrderedList<std::int16_t> list = listOf({1, 2});
  list.reset();
  list.clear();
  std::int16_t record = 9;
  EXPECT_EQ(list.next(record), 1);
  EXPECT_TRUE(contents(list).empty());
  EXPECT_EQ(list.insert(4, byValue), 0);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{4}));
}

TEST(OrderedListTest, CopiesAreIndependentAndStartAtTheirFirstElement) {
  OrderedList<std::int16_t> list = listOf({1, 2, 3});
  list.reset();
  std::int16_t record = 0;
  list.next(record);
  list.next(record);
  // The cursor of `list` is on 3 by now, yet the copy begins with 1.
  OrderedList<std::int16_t> copy(list);
  ASSERT_EQ(copy.next(record), 0);
  EXPECT_EQ(record, 1);
  copy.insert(4, byValue);
  list.remove(1, byValue);
  EXPECT_EQ(contents(list), (std::vector<std::int16_t>{2, 3}));
  EXPECT_EQ(contents(copy), (std::vector<std::int16_t>{1, 2, 3, 4}));

  OrderedList<std::int16_t> assigned = listOf({8, 9});
  assigned = copy;
  const OrderedList<std::int16_t>& same = assigned;
  // Assigns the list to itself through a second name. Clearing the target before reading the
  // source would lose the content.
  assigned = same;
  EXPECT_EQ(contents(assigned), (std::vector<std::int16_t>{1, 2, 3, 4}));
  ASSERT_EQ(assigned.next(record), 0);
  EXPECT_EQ(record, 1);
}

// Loading a league offers its games in list order; each must cost a few
// comparisons, not a scan of the list.
TEST(OrderedListTest, InsertingInOrderLooksOnlyAtTheTail) {
  // Ends in the middle of a run of ten.
  constexpr int kElements = 20005;
  struct Case {
    const char* name;
    OrderedList<std::int16_t>::Compare compare;
    // Average number of comparisons allowed per insert. In a run of ten the last element may have
    // to be checked against the nine tied with it, hence the higher limit for byTens.
    int maxPerInsert;
  };
  const Case cases[] = {
      {"distinct keys", byValue, 3},
      {"runs of ten tied elements", byTens, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderedList<std::int16_t> list;
    comparisons = 0;
    for (int i = 0; i < kElements; ++i) {
      ASSERT_EQ(list.insert(static_cast<std::int16_t>(i), c.compare), 0);
    }
    EXPECT_LE(comparisons, kElements * c.maxPerInsert);
    comparisons = 0;
    // Repeats the last element, so a duplicate at the tail must be refused within the same small
    // limit.
    EXPECT_EQ(list.insert(static_cast<std::int16_t>(kElements - 1), c.compare), 1);
    EXPECT_LE(comparisons, c.maxPerInsert);

    // Losing a tail that was alone in its run costs one pass to find the run
    // of the new tail, no more.
    const auto alone = static_cast<std::int16_t>(kElements + 10);
    ASSERT_EQ(list.insert(alone, c.compare), 0);
    ASSERT_EQ(list.remove(alone, byValue), 0);
    // Zeroed again because the remove above counts its comparisons too.
    comparisons = 0;
    constexpr int kMore = 5;
    for (int i = 0; i < kMore; ++i) {
      ASSERT_EQ(list.insert(static_cast<std::int16_t>(kElements + i), c.compare), 0);
    }
    // The five inserts, 20005 to 20009, complete the run of 20000. With byTens the limit is 2 *
    // 20005 + 5 * 13 = 40075, so a scan of the list for each insert would exceed it.
    EXPECT_LE(comparisons, 2 * kElements + kMore * c.maxPerInsert);
  }
}

TEST(OrderedListTest, DestroyingALongListDoesNotRecurse) {
  OrderedList<std::int16_t> list;
  // 30000 elements still fit in 16 bits, and are enough that a destructor calling itself once per
  // element would go very deep.
  for (int i = 0; i < 30000; ++i) {
    list.insert(static_cast<std::int16_t>(i), byValue);
  }
  // Both lists are destroyed at the end of the test, one built by inserts and one by copying.
  OrderedList<std::int16_t> copy(list);
  EXPECT_EQ(contents(copy).size(), 30000U);
}

}  // namespace
