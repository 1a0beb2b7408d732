/*
 * Checks TCollection through its public calls, mostly by joining the items into one string such as
 * "a;c;", which shows content and order at once.
 */
#include "tui/collection.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::string joined(const TCollection& items) {
  std::string out;
  for (short i = 0; i < items.getCount(); ++i) out += std::string(items.at(i)) + ";";
  return out;
}

TEST(TCollection, InsertsCopiesInOrder) {
  TCollection items;
  std::string text = "first";
  EXPECT_TRUE(items.insert(text));
  // Had the collection kept a pointer into this string, the joined result would show the change.
  text = "changed";
  EXPECT_TRUE(items.insert("second"));
  EXPECT_TRUE(items.atInsert(0, "zero"));
  EXPECT_EQ(joined(items), "zero;first;second;");
}

TEST(TCollection, TextIsCutAtItsFirstNul) {
  TCollection items;
  // The explicit length 5 keeps the part after the NUL in the view; a bare literal would stop at
  // it.
  items.insert(std::string_view("ab\0cd", 5));
  EXPECT_EQ(std::string(items.at(0)), "ab");
}

TEST(TCollection, BadIndexesAreRefused) {
  TCollection items;
  items.insert("a");
  EXPECT_EQ(items.at(-1), nullptr);
  EXPECT_EQ(items.at(1), nullptr);
  EXPECT_FALSE(items.atInsert(2, "x"));
  EXPECT_FALSE(items.atInsert(-1, "x"));
  EXPECT_FALSE(items.atFree(1));
  EXPECT_FALSE(items.atFree(-1));
  EXPECT_EQ(joined(items), "a;");
}

TEST(TCollection, FreeRemovesItems) {
  TCollection items;
  for (const char* t : {"a", "b", "c"}) items.insert(t);
  EXPECT_TRUE(items.atFree(1));
  EXPECT_EQ(joined(items), "a;c;");
  items.freeAll();
  EXPECT_EQ(items.getCount(), 0);
}

TEST(TCollection, GrowsByItsDelta) {
  // The third insert finds the limit of 2 reached and adds 3, giving 5.
  TCollection items(2, 3);
  EXPECT_EQ(items.getLimit(), 2);
  for (const char* t : {"a", "b", "c"}) items.insert(t);
  EXPECT_EQ(items.getLimit(), 5);
}

}  // namespace
