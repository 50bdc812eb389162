// Progress messages of a call that names the cash-server file, made on a worker thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/application.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace {

class ProgressTest : public ZorpiTest {};

TEST_F(ProgressTest, MessagesOfAWorkerThreadCallReachTheMessageHook) {
  std::string goods = Lines({"#1", "#", "#"});
  // Three header lines, then 250 goods with PLUs 1 to 250, each ending in CRLF, so the file holds
  // 253 lines, the count checked again after the call.
  for (int plu = 1; plu <= 250; ++plu) goods += GoodsLine(plu, "T" + std::to_string(plu)) + "\r\n";
  writeFile("towary.txt", goods);
  ASSERT_EQ(0, Call(__ZTowar, "towary.txt"));

  const UINT id = RegisterWindowMessage("NELBOMESSAGE0");
  // The seventh line pairs the registered message id with 123456; every message seen must carry
  // that id as its message and 123456 as its wParam.
  writeFile("serwer", Lines({"$0dh:0ah", "$KONFIG.TXT", "$RAPORT.TXT", "$KOMENT.TXT",
                             "$MODKONF.TXT", "$ECRTBUF.TXT", "$" + std::to_string(id) + ":123456",
                             "$0", "$0", "$1", "$3", "$0", "$0"}));
  std::vector<TMsg> seen;
  // The hook records each message and marks it handled.
  Application->OnMessage = [&](TMsg& m, bool& handled) {
    seen.push_back(m);
    handled = true;
  };
  uint8_t result = 255;
  // The call runs on a worker thread and is joined before anything is delivered; ProcessMessages
  // then hands the posted messages to the hook on this thread.
  std::thread worker([&] { result = Call(__TowarMax, "in;towary.txt;serwer", ""); });
  worker.join();
  Application->ProcessMessages();
  Application->OnMessage = nullptr;

  EXPECT_EQ(0, result);
  // One message per third good: counts 3, 6, …, 249, which is 250 / 3 rounded down, 83; the count
  // sits in lParam above the low byte, which holds 'C'.
  ASSERT_EQ(83u, seen.size());  // every third of 250 goods
  for (const auto& m : seen) {
    EXPECT_EQ(id, m.message);
    EXPECT_EQ('C', m.lParam & 0xFF);
    EXPECT_EQ(123456u, m.wParam);
  }
  EXPECT_EQ(3, seen.front().lParam >> 8);
  EXPECT_EQ(249, seen.back().lParam >> 8);
  EXPECT_EQ(253u, fileLines("towary.txt").size());
}

TEST_F(ProgressTest, WithoutTheCashServerFileNothingIsPosted) {
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tA"}));
  ASSERT_EQ(0, Call(__ZGrupa, "grupa.txt"));
  int seen = 0;
  Application->OnMessage = [&](TMsg&, bool&) { ++seen; };
  // No cash-server file is named in this call, so the hook must see no message.
  ASSERT_EQ(0, Call(__OGrupa, "in", "grupa.txt"));
  Application->ProcessMessages();
  Application->OnMessage = nullptr;
  EXPECT_EQ(0, seen);
}

}  // namespace
