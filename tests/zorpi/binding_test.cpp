// The buffer every argument of the device library travels in.
#include <gtest/gtest.h>

#include <string>

#include "devicelink/D2BCKonw.h"
#include "platform/sysutils.h"

namespace {

// The sizes 0, 1 and 4095 each come back whole with a NUL right after the text, and 4096
// characters throw ERangeError: 4095 is the longest text that fits.
TEST(BindingTest, TextsUpTo4095CharactersFitTheBuffer) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{4095}}) {
    SCOPED_TRACE(n);
    const std::string text(n, 'x');
    const TypBCString b = String2BCString(text);
    EXPECT_EQ('\0', b[n]);
    EXPECT_EQ(text, StringBC2String(b));
  }
  EXPECT_THROW(String2BCString(std::string(4096, 'x')), ERangeError);
}

// A NUL written into the middle cuts the text there; a multibyte text comes back byte for byte; a
// buffer filled with 'a' and holding no NUL throws ERangeError.
TEST(BindingTest, TextEndsAtTheFirstNulAndABufferWithoutOneIsARangeError) {
  TypBCString b = String2BCString("in;towary.txt;serwer");
  b[2] = '\0';
  EXPECT_EQ("in", StringBC2String(b));
  EXPECT_EQ("Łódź", StringBC2String(String2BCString("Łódź")));
  TypBCString full;
  full.fill('a');
  EXPECT_THROW(StringBC2String(full), ERangeError);
}

}  // namespace
