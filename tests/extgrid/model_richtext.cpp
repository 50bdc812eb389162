// Rich text read as plain text: what a cell of RTF shows, copies and puts in a balloon.
#include <gtest/gtest.h>

#include "extgrid/model/richtext.h"

namespace {

// Each case pairs an RTF document with the exact plain string RichToPlain must return; the name
// labels the generated test.
struct RichCase {
  const char* name;
  const char* rtf;
  const char* plain;
};

// gtest prints a parameter through this, so a failing case shows its name rather than the raw RTF.
void PrintTo(const RichCase& c, std::ostream* os) {
  *os << c.name;
}

class RichToPlainTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichToPlainTest, KeepsTheTextAndDropsTheRest) {
  EXPECT_EQ(RichToPlain(GetParam().rtf), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RichToPlainTest,
    ::testing::Values(
        RichCase{"PlainWords", R"({\rtf1\ansi Hello world})", "Hello world"},
        RichCase{"TablesAreDropped",
                 R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0 Tekst})",
                 "Tekst"},
        RichCase{"StarDestinationsAreDropped", R"({\rtf1{\*\generator Msftedit;}ok})", "ok"},
        RichCase{"FormattingWordsGoTheirTextStays", R"({\rtf1 a\b bold\b0  b})", "abold b"},
        RichCase{"ParagraphsBecomeLines", R"({\rtf1 one\par two\par})", "one\r\ntwo"},
        RichCase{"TabsAndLines", R"({\rtf1 a\tab b\line c})", "a\tb\r\nc"},
        RichCase{"EscapedBraces", R"({\rtf1 \{x\}\\})", "{x}\\"},
        RichCase{"HexBytes", R"({\rtf1 \'b9\'e6})", "\xB9\xE6"},
        RichCase{"UnicodeLetterDropsItsFallback", R"({\rtf1\uc1 \u321?ód\u378z})",
                 "\xA3\xF3"
                 "d\x9F"},
        RichCase{"EmptyDocument", R"({\rtf1})", ""},
        RichCase{"UnbalancedIsReadToTheEnd", R"({\rtf1 {tail)", "tail"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
