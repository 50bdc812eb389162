/*
 * Tests of the platform layer: code page 1250 text, case folding, file names matched whatever
 * their case, text lines and profile files, and the behaviour of the widget wrappers. Each test
 * runs in the MarbolTest fixture and writes its files by bare name, using that fixture's writeFile
 * and readFile. The widget tests build their controls on a local parent or form and drive them
 * through QTest key and mouse events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "platform/codepage.h"
#include "platform/comctrls.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/inifile.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

using PlatformTest = MarbolTest;

// Byte 0 is left out; every byte from 1 to 255 must come back unchanged after a trip through
// QString.
TEST_F(PlatformTest, CodePage1250RoundTripsEveryByte) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(fromQ(toQ(all)), all);
  EXPECT_EQ(toQ("Błąd"), QString::fromUtf16(u"Błąd"));
  EXPECT_EQ(fromQ(QString::fromUtf16(u"żółć")), "żółć");
  // A character with no code page 1250 byte comes back as a single '?'.
  EXPECT_EQ(fromQ(QString(QChar(0x65E5))), "?");
}

TEST_F(PlatformTest, CaseFoldingCoversAsciiAndPolishLetters) {
  // The length is given so the embedded NUL stays in the string; it and the non-letters must pass
  // through unchanged.
  EXPECT_EQ(UpperCase(std::string("ab\0z_1", 6)), std::string("AB\0Z_1", 6));
  EXPECT_EQ(UpperCase("za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"),
            "ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 JA\x8F\xD1");  // zażółć gęślą jaźń
  EXPECT_EQ(LowerCase("Settings \xA3\xF3\x64\x8F"), "settings \xB3\xF3\x64\x9F");  // Łódź
  EXPECT_TRUE(SameText("Settings", "SETTINGS"));
  EXPECT_TRUE(SameText("\xA5", "\xB9"));  // Ą, ą
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("ab", "abc"));
  EXPECT_FALSE(SameText("a[", "A{"));  // differ by the case bit, but are no letters
  EXPECT_FALSE(SameText("a\xB9", "A\xEA"));
  // Uppercasing ß (0xDF) gives two bytes, "SS", so the result is longer than the input; SameText
  // likewise treats "\xDF" as equal to "ss".
  EXPECT_EQ(UpperCase("stra\xDF\x65"), "STRASSE");
  EXPECT_TRUE(SameText("\xDF", "ss"));
  // Each non-zero byte, placed after an 'x', must be case-mapped exactly as Qt's toUpper and
  // toLower map it after conversion.
  for (int c = 1; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c)), two = "x" + one;
    EXPECT_EQ(UpperCase(two), fromQ(toQ(two).toUpper())) << c;
    EXPECT_EQ(LowerCase(two), fromQ(toQ(two).toLower())) << c;
  }
}

// The name given in any case finds the existing file, and a replace writes into TOWARY.TXT rather
// than creating a second file.
TEST_F(PlatformTest, ExistingFileIsFoundWhateverTheCaseOfItsName) {
  writeFile("TOWARY.TXT", "x");
  EXPECT_TRUE(FileExists("towary.txt"));
  EXPECT_EQ(ResolveFileName("towary.txt"), "TOWARY.TXT");
  EXPECT_TRUE(ReplaceFileBytes("Towary.Txt", "y"));
  EXPECT_EQ(readFile("TOWARY.TXT"), "y");
  // a new file keeps the caller's spelling
  EXPECT_TRUE(ReplaceFileBytes("Nowy.txt", "z"));
  EXPECT_EQ(ResolveFileName("NOWY.TXT"), "Nowy.txt");
  // A different spelling of the name still finds and deletes Nowy.txt.
  EXPECT_TRUE(DeleteFile("nowy.TXT"));
  EXPECT_FALSE(FileExists("Nowy.txt"));
}

// Traced: "a\r\nb\rc\nd\x1A" gives a, b, c and d, with d ended by the Ctrl-Z; "e\r\n" after the
// Ctrl-Z is dropped.
TEST_F(PlatformTest, TextLinesEndAtCrLfCrOrLfAndCtrlZEndsTheFile) {
  EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd\x1A"
                           "e\r\n"),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  // The final CRLF adds no empty line, but the empty line before it is kept.
  EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  ASSERT_TRUE(WriteTextLines("t.txt", {"x", "", "y"}));
  // Every line is written with a CRLF ending, the last one included.
  EXPECT_EQ(readFile("t.txt"), "x\r\n\r\ny\r\n");
}

// Section and key names match in any case; the spaces around the value and its quotes are
// stripped. The text "dane/x" is not a number, so ReadInteger returns its default.
TEST_F(PlatformTest, IniFileBehavesLikeWindowsProfiles) {
  writeFile("a.ini", "[Settings]\r\nCURRENTDIR = \"dane/x\" \r\nName34=1\r\n");
  TIniFile ini("a.ini");
  EXPECT_EQ(ini.ReadString("settings", "CurrentDir", "d"), "dane/x");
  EXPECT_TRUE(ini.ReadBool("SETTINGS", "name34", false));
  EXPECT_EQ(ini.ReadString("settings", "missing", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("settings", "CurrentDir", 7), 7);
  ini.WriteBool("settings", "Name34", false);
  ini.WriteString("other", "k", "v");
  TIniFile again("a.ini");
  EXPECT_FALSE(again.ReadBool("settings", "Name34", true));
  EXPECT_EQ(again.ReadString("OTHER", "K", ""), "v");
  // The saved file keeps the original spellings [Settings] and CURRENTDIR, but writes the line
  // without spaces or quotes; a new section is appended after a blank line.
  EXPECT_EQ(readFile("a.ini"),
            "[Settings]\r\nCURRENTDIR=dane/x\r\nName34=0\r\n\r\n[other]\r\nk=v\r\n");
}

// Setting the same index a second time fires no OnClick; a user click on button 0 fires one.
TEST_F(PlatformTest, RadioGroupIndexSetFromCodeClicksOnlyWhenItChanges) {
  QWidget parent;
  TRadioGroup g(&parent);
  g.SetBounds(0, 0, 200, 100);
  parent.show();
  g.Items().Add("a");
  g.Items().Add("b");
  int clicks = 0;
  g.OnClick = [&](TObject*) { ++clicks; };
  g.setItemIndex(1);
  g.setItemIndex(1);
  EXPECT_EQ(clicks, 1);
  g.Button(0)->click();
  EXPECT_EQ(g.ItemIndex(), 0);
  EXPECT_EQ(clicks, 2);
}

// Arrow keys move the choice within the group, past an item that cannot take it, and stop at
// either end with the focus still in the group; each move is a click. Tab leaves the group.
TEST_F(PlatformTest, ArrowKeysMoveARadioGroupsChoiceAndNeverLeaveTheGroup) {
  // Item 1 is disabled, so Down from item 0 skips to item 2. At either end the key moves nothing
  // and counts no click, for example {3, Down, 3, 0}.
  struct Case {
    int from;
    Qt::Key key;
    int chosen;  // the choice and the focused item after the key
    int clicks;
  } cases[] = {
      {0, Qt::Key_Down, 2, 1}, {0, Qt::Key_Right, 2, 1}, {2, Qt::Key_Up, 0, 1},
      {2, Qt::Key_Left, 0, 1}, {0, Qt::Key_Up, 0, 0},    {0, Qt::Key_Left, 0, 0},
      {3, Qt::Key_Down, 3, 0}, {3, Qt::Key_Right, 3, 0}, {2, Qt::Key_Down, 3, 1},
  };
  TForm form;
  form.setClientSize(300, 200);
  TEdit before(&form);
  before.SetBounds(0, 0, 100, 24);
  TRadioGroup g(&form);
  g.SetBounds(0, 30, 200, 120);
  for (const char* item : {"a", "b", "c", "d"}) g.Items().Add(item);
  g.Button(1)->setEnabled(false);
  TEdit after(&form);
  after.SetBounds(0, 160, 100, 24);
  int clicks = 0;
  g.OnClick = [&](TObject*) { ++clicks; };
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    g.setItemIndex(c.from);
    // Each case enters the group with Tab from the edit before it, so the focus lands on the
    // checked button, as the ASSERT below confirms.
    before.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), g.Button(c.from));
    clicks = 0;
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(QApplication::focusWidget(), g.Button(c.chosen));
    EXPECT_EQ(g.ItemIndex(), c.chosen);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Button(i)->isChecked(), i == c.chosen) << i;
    EXPECT_EQ(clicks, c.clicks);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &after);
  }
}

// Text set through setTextProp is not limited by maxLength; only typed text is cut to 4
// characters.
TEST_F(PlatformTest, MaxLengthLimitsTypingButKeepsTheDesignText) {
  QWidget parent;
  TEdit e(&parent);
  e.setMaxLength(4);
  e.setTextProp("BAJTY.TXT,DODATKI.TXT");
  EXPECT_EQ(e.Text(), "BAJTY.TXT,DODATKI.TXT");
  e.setTextProp("");
  e.setFocus();
  QTest::keyClicks(&e, "abcdef");
  EXPECT_EQ(e.Text(), "abcd");
}

// A masked password edit: an empty one shows nothing, each typed character one password mark;
// the mask still limits the length and the kind of each position. Without the password the
// mask shows its blanks as before.
TEST_F(PlatformTest, MaskedPasswordEditShowsOnlyWhatWasTyped) {
  QWidget parent;
  TMaskEdit e(&parent);
  // The mask has eight 'c' positions, so typed input stops after "zaq1:2ws". An empty Text() is
  // eight spaces even though the display is empty.
  e.setEditMask("cccccccc;1;_");
  e.setPasswordChar('*');
  EXPECT_EQ(e.displayText(), QString());
  EXPECT_EQ(e.Text(), "        ");
  e.setFocus();
  QTest::keyClicks(&e, "zaq1:2wsx3");
  EXPECT_EQ(e.Text(), "zaq1:2ws");
  EXPECT_EQ(e.displayText().size(), 8);
  e.Clear();
  EXPECT_EQ(e.displayText(), QString());

  TMaskEdit pin(&parent);
  pin.setPasswordChar('*');
  // The position kind '0' takes digits only, so the 'a' in "1a23456" is refused and the result is
  // "1234".
  pin.setEditMask(">0000;1;_");
  pin.setFocus();
  QTest::keyClicks(&pin, "1a23456");
  EXPECT_EQ(pin.Text(), "1234");
  pin.setPasswordChar(0);
  EXPECT_EQ(pin.displayText(), QStringLiteral("1234"));
  pin.Clear();
  EXPECT_EQ(pin.displayText(), QStringLiteral("____"));
}

// Every window keeps the size it was laid out for, whether given by its client size or its
// bounds: the window system offers no resizing and draws no resize handle.
TEST_F(PlatformTest, WindowsKeepTheSizeTheyWereLaidOutFor) {
  TForm a;
  a.setClientSize(300, 200);
  TForm b;
  b.SetBounds(10, 10, 400, 250);
  for (TForm* f : {&a, &b}) {
    const QSize size = f->size();
    f->Show();
    // The resize is ignored because the minimum and maximum sizes both equal the laid-out size.
    f->resize(size.width() + 50, size.height() + 50);
    EXPECT_EQ(f->size(), size);
    EXPECT_EQ(f->minimumSize(), size);
    EXPECT_EQ(f->maximumSize(), size);
    f->Hide();
  }
  EXPECT_EQ(a.size(), QSize(300, 200));
  EXPECT_EQ(b.size(), QSize(400, 250));
}

// A hidden tab leaves the tab bar, yet setActivePage still selects its page and fires OnShow once.
TEST_F(PlatformTest, HiddenTabKeepsItsPageSelectableByCode) {
  QWidget parent;
  TPageControl pc(&parent);
  auto* a = new TTabSheet(&pc);
  auto* b = new TTabSheet(&pc);
  a->setCaption("A");
  b->setCaption("B");
  int shown = 0;
  b->OnShow = [&](TObject*) { ++shown; };
  b->setTabVisible(false);
  EXPECT_EQ(pc.TabBar()->count(), 1);
  pc.setActivePage(b);
  EXPECT_EQ(pc.ActivePage(), b);
  EXPECT_EQ(shown, 1);
}

// The exception from OnClick does not escape the click; it reaches OnException with the button as
// sender. The hook casts the sender to TComponent to read its name.
TEST_F(PlatformTest, ExceptionInAHandlerReachesTheHookWithItsSender) {
  QWidget parent;
  TButton b(&parent);
  b.setName("bX");
  std::string seen;
  Application->OnException = [&](TObject* s, const std::exception& e) {
    seen = dynamic_cast<TComponent*>(s)->Name() + ":" + e.what();
  };
  b.OnClick = [](TObject*) { throw Exception("boom"); };
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(seen, "bX:boom");
}

// Enabled reports the control's own flag: a disabled parent does not make it false, and
// re-enabling the parent does not restore a control set to false.
TEST_F(PlatformTest, EnabledIsTheControlsOwnFlag) {
  QWidget parent;
  TButton b(&parent);
  parent.setEnabled(false);
  EXPECT_TRUE(b.Enabled());
  b.setEnabled(false);
  parent.setEnabled(true);
  EXPECT_FALSE(b.Enabled());
}

// The source is named as "konfig.txt" but resolves to KONFIG.TXT. The existing target is
// overwritten, and it takes the owner-only read and write permissions set by MakeOwnerOnly.
TEST_F(PlatformTest, ACopyKeepsTheSourcesPermissions) {
  writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  ASSERT_TRUE(MakeOwnerOnly("KONFIG.TXT"));
  writeFile("konfig.tx_", "old");
  ASSERT_TRUE(CopyFile("konfig.txt", "konfig.tx_"));
  EXPECT_EQ(readFile("konfig.tx_"), readFile("KONFIG.TXT"));
  EXPECT_EQ(QFile::permissions("konfig.tx_"),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}
