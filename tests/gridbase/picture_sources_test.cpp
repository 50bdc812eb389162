// Picture sources that are no regular file (the zero device, a FIFO without a writer, a
// directory): every way a picture is loaded from a file leaves it empty at once, without filling
// the memory, and the text around it is drawn as without a picture.
#include <sys/stat.h>

#include "gridbase/ExtObj.h"
#include "tests/gridbase/htmle_support.h"
#include "tests/support/bounded.h"

namespace {

struct Source {
  const char* name;
  std::string (*make)(const std::string& dataDir);
};

const Source kSources[] = {
    {"ZeroDevice", [](const std::string&) { return std::string("/dev/zero"); }},
    {"Fifo",
     [](const std::string& dir) {
       const std::string p = dir + "/pic.fifo";
       return ::mkfifo(p.c_str(), 0600) == 0 ? p : std::string();
     }},
    {"Directory",
     [](const std::string& dir) {
       const std::string p = dir + "/pic.dir";
       return ::mkdir(p.c_str(), 0700) == 0 ? p : std::string();
     }},
};

void PrintTo(const Source& s, std::ostream* os) {
  *os << s.name;
}

class PictureSources : public HtmlCanvasTest, public ::testing::WithParamInterface<Source> {};

// Room for the renderer's own work, far below what reading the zero device would take.
constexpr std::size_t kBound = 256u << 20;

TEST_P(PictureSources, LoadNothingAndTakeNoRoom) {
  const std::string path = GetParam().make(dataDir());
  ASSERT_FALSE(path.empty());
  const int plain = run("ab", Rect(0, 0, 590, 280), HtmlMode::Measure).xsize;
  const std::string answer = RunWithMemoryBound(kBound, [&]() -> std::string {
    std::string failed;
    THTMLPicture direct;
    direct.LoadFromFile(path);
    if (!direct.Empty()) failed += " LoadFromFile";
    THTMLPicture url;
    url.LoadFromURL("file://" + path);
    if (!url.Empty()) failed += " LoadFromURL";
    TFilePicture file;
    file.SetFilename(path);
    file.DrawPicture(c, Rect(0, 0, 30, 30));
    if (file.Width() != 0 || file.Height() != 0) failed += " TFilePicture";
    THTMLPictureCache cache;
    const TRect fr = Rect(0, 0, 590, 280);
    const HtmlRun img = run("a<IMG SRC=\"file://" + path + "\">b", fr, HtmlMode::Draw, -1, -1,
                            false, nullptr, &cache);
    if (img.xsize != plain) failed += " IMG";
    const HtmlRun body = run("<BODY BACKGROUND=\"file://" + path + "\">ab", fr, HtmlMode::Draw, -1,
                             -1, false, nullptr, &cache);
    if (body.xsize != plain || px(580, 270) != clWhite) failed += " BODY";
    return failed.empty() ? "empty" : "loaded:" + failed;
  });
  EXPECT_EQ(answer, "empty");
}

INSTANTIATE_TEST_SUITE_P(NotARegularFile, PictureSources, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<Source>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HtmlCanvasTest, APictureFileOfTheLimitLoadsAndOneByteMoreDoesNot) {
  // Bytes past a valid picture are ignored by the decoder: only the size decides.
  QImage img(2, 2, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString(dataDir() + "/pic.png")));
  std::string bytes = readFile("pic.png");
  bytes.resize(MaxPictureBytes, '\0');
  writeFile("limit.png", bytes);
  bytes += '\0';
  writeFile("over.png", bytes);
  THTMLPicture atLimit, over;
  atLimit.LoadFromFile("limit.png");
  over.LoadFromFile("over.png");
  EXPECT_FALSE(atLimit.Empty());
  EXPECT_EQ(atLimit.GetWidth(), 2);
  EXPECT_TRUE(over.Empty());
}

}  // namespace
