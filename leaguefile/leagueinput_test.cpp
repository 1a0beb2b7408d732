/*
 * Runs the reading steps of LeagueInput over literal inputs and checks both what a step returns
 * and which character it leaves next. Apart from the failing-source case, a test gives its bytes
 * and a check to forEveryCutting, which builds a fresh source and input for each cutting. Large
 * chunks exercise the scans in the header, one-byte chunks the refilling AcrossChunks functions,
 * and both must give the same results.
 */
#include "leaguefile/leagueinput.h"

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Every case is read with chunks and pieces of several sizes, so that each
// step also meets its input cut at every place.
struct Cutting {
  std::size_t chunk;
  std::size_t piece;
};
constexpr Cutting kCuttings[] = {
    {LeagueInput::kChunkSize, 1 << 30}, {1, 1}, {2, 1}, {3, 3}, {7, 5}, {64, 64}};

void forEveryCutting(const std::string& bytes, const std::function<void(LeagueInput&)>& check) {
  for (const Cutting& cutting : kCuttings) {
    SCOPED_TRACE("chunk " + std::to_string(cutting.chunk) + ", piece " +
                 std::to_string(cutting.piece));
    MemorySource source(bytes, cutting.piece);
    LeagueInput input(source, cutting.chunk);
    check(input);
  }
}

// Starts from a non-empty string, so a readText that appended, or left the text alone at the end
// of the input, would show up as "stale".
std::string field(LeagueInput& input, int* cutLine = nullptr) {
  std::string text = "stale";
  const int line = input.readText(text);
  if (cutLine != nullptr) *cutLine = line;
  return text;
}

TEST(LeagueInputTest, ReadsFieldsUpToTheirBar) {
  forEveryCutting("abc|def|||tail", [](LeagueInput& input) {
    EXPECT_EQ(field(input), "abc");
    EXPECT_EQ(field(input), "def");
    EXPECT_EQ(field(input), "");
    EXPECT_EQ(field(input), "");
    EXPECT_EQ(field(input), "tail");
    EXPECT_EQ(field(input), "");
    EXPECT_EQ(input.get(), -1);
  });
}

// A field keeps at most 254 characters and the reading goes on after its
// own bar, however long it is; a cut field names the line it starts on.
TEST(LeagueInputTest, ALongFieldKeeps254CharactersAndEndsAtItsBar) {
  const auto letters = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
    return text;
  };
  struct Case {
    std::size_t length;
    int cutLine;
  };
  for (const Case c : {Case{253, 0}, Case{254, 0}, Case{255, 2}, Case{300, 2}, Case{70000, 2}}) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    const std::string text = letters(c.length);
    forEveryCutting("x\n|" + text + "|next|", [&](LeagueInput& input) {
      EXPECT_EQ(field(input), "x\n");
      int cutLine = -1;
      EXPECT_EQ(field(input, &cutLine), text.substr(0, 254));
      EXPECT_EQ(cutLine, c.cutLine);
      EXPECT_EQ(field(input), "next");
    });
  }
}

TEST(LeagueInputTest, SkipsTheRestOfALineHoweverLong) {
  for (const std::size_t length : {0, 1, 254, 255, 300, 70000}) {
    SCOPED_TRACE("length " + std::to_string(length));
    forEveryCutting(std::string(length, 'r') + "\r\nT\nU", [](LeagueInput& input) {
      input.skipLine();
      EXPECT_EQ(input.get(), 'T');
      input.skipLine();
      EXPECT_EQ(input.get(), 'U');
      input.skipLine();
      EXPECT_EQ(input.get(), -1);
    });
  }
}

TEST(LeagueInputTest, FieldsKeepLineEndsAndEveryByte) {
  // The lengths are given because a plain C string would end at the zero byte: 7 includes the bar,
  // 6 is the field without it.
  forEveryCutting(std::string("a\r\nb\0\xff|", 7), [](LeagueInput& input) {
    EXPECT_EQ(field(input), std::string("a\r\nb\0\xff", 6));
  });
}

TEST(LeagueInputTest, ReadsNumbersAsAStreamDoes) {
  struct Case {
    const char* text;
    LeagueInput::NumberRead result;
    std::int16_t value;
    int next;  // the character left after the read, -1 for none
  };
  using R = LeagueInput::NumberRead;
  // An out-of-range number still has its digits consumed, so "32768 " leaves the blank and is
  // notANumber, while "32768" meets the end of the input and is inputEnded. A sign is consumed
  // too: "--1" leaves the second minus.
  const Case cases[] = {
      {"42 ", R::read, 42, ' '},
      {" \t\r\n\v\f7|", R::read, 7, '|'},
      {"-7x", R::read, -7, 'x'},
      {"+5", R::read, 5, -1},
      {"0009", R::read, 9, -1},
      {"08", R::read, 8, -1},
      {"32767", R::read, 32767, -1},
      {"-32768", R::read, -32768, -1},
      {"-0", R::read, 0, -1},
      {"12.5", R::read, 12, '.'},
      {"32768", R::inputEnded, -1, -1},
      {"32768 ", R::notANumber, -1, ' '},
      {"-32769|", R::notANumber, -1, '|'},
      {"123456789012345678901234567890x", R::notANumber, -1, 'x'},
      {"x1", R::notANumber, -1, 'x'},
      {"--1", R::notANumber, -1, '-'},
      {"- 1", R::notANumber, -1, ' '},
      {"|", R::notANumber, -1, '|'},
      {"", R::inputEnded, -1, -1},
      {" \r\n ", R::inputEnded, -1, -1},
      {"  -", R::inputEnded, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("input \"") + c.text + "\"");
    forEveryCutting(c.text, [&](LeagueInput& input) {
      // No successful case yields -1, so finding it afterwards shows that a failed read left the
      // value alone.
      std::int16_t value = -1;
      EXPECT_EQ(input.readNumber(value), c.result);
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(input.get(), c.next);
    });
  }
}

TEST(LeagueInputTest, IgnoresUpToAndIncludingADelimiterButNoMoreThanCount) {
  // What is left of "Week 01" once the W is taken: the blank is the fourth character, within the
  // limit of five, so 0 comes next.
  forEveryCutting("eek 01", [](LeagueInput& input) {
    input.ignore(5, ' ');
    EXPECT_EQ(input.get(), '0');
  });
  forEveryCutting("abcdefg", [](LeagueInput& input) {
    input.ignore(5, ' ');
    EXPECT_EQ(input.get(), 'f');
  });
  forEveryCutting("ab", [](LeagueInput& input) {
    input.ignore(5, ' ');
    EXPECT_EQ(input.get(), -1);
  });
}

TEST(LeagueInputTest, SkipsWhiteSpaceOnly) {
  forEveryCutting(" \t\r\n\v\f x", [](LeagueInput& input) {
    input.skipWhiteSpace();
    EXPECT_EQ(input.get(), 'x');
    input.skipWhiteSpace();
    EXPECT_EQ(input.get(), -1);
  });
}

TEST(LeagueInputTest, CountsTheLineOfTheNextCharacter) {
  forEveryCutting("a\r\nb\n\n  c\nd", [](LeagueInput& input) {
    EXPECT_EQ(input.lineNumber(), 1);
    EXPECT_EQ(input.get(), 'a');
    EXPECT_EQ(input.lineNumber(), 1);
    input.skipWhiteSpace();
    EXPECT_EQ(input.lineNumber(), 2);
    EXPECT_EQ(input.get(), 'b');
    input.skipWhiteSpace();
    EXPECT_EQ(input.lineNumber(), 4);
    input.skipLine();
    EXPECT_EQ(input.lineNumber(), 5);
    EXPECT_EQ(input.get(), 'd');
    input.skipLine();
    // The refill that meets the end adds the chunk's line feeds to linesBefore_ before emptying
    // the chunk, so the number stays 5.
    EXPECT_EQ(input.lineNumber(), 5);
  });
}

class FailingSource final : public ByteSource {
 public:
  long read(char* buffer, std::size_t size) override {
    if (served_ || size == 0) return -1;
    served_ = true;
    buffer[0] = 'T';
    return 1;
  }

 private:
  bool served_ = false;
};

TEST(LeagueInputTest, ASourceThatFailsEndsTheInput) {
  FailingSource source;
  LeagueInput input(source);
  EXPECT_EQ(input.get(), 'T');
  // A read shorter than the chunk is no failure; the source is asked again, and fails, when the
  // next get finds the chunk used up.
  EXPECT_FALSE(input.sourceFailed());
  EXPECT_EQ(input.get(), -1);
  EXPECT_TRUE(input.sourceFailed());
}

}  // namespace
