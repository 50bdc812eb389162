// The renderer of formatted cell text: each line is measured first and then drawn (or
// hit-tested) from the source the measuring pass took, with the font state of each pass carried
// from line to line.
#include "gridbase/EsgHTMLE.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>
#include <algorithm>
#include <cctype>
#include <string_view>

#include "gridbase/PictureContainer.h"
#include "gridbase/themes.h"
#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "platform/imglist.h"
#include "platform/sysutils.h"

// Sets EsgHTMLE::IsWinXP, which control() checks together with ThemesActive before drawing themed
// parts.
void SetWinXP() {
  // Every platform this program runs on draws the themed look.
  EsgHTMLE::IsWinXP = true;
}

namespace {
// The unit's start-up.
const bool unitStarted = (SetWinXP(), true);
}  // namespace

namespace {
// Sides and sizes beyond these only cost time: nothing on a screen needs them.
constexpr int kMaxSide = 32767;
constexpr int kMaxFontSize = 400;

// An entity name, in upper case with its '&' and ';', and the bytes that replace it.
struct TEntity {
  const char* name;
  const char* text;
};
// Replaced in the whole text before layout (CP1250 bytes).
constexpr TEntity kWholeEntities[] = {
    {"&AMP;", "&"},       {"&QUOT;", "\""},    {"&SECT;", "\xA7"},
    {"&PERMIL;", "\x89"}, {"&REG;", "\xAE"},   {"&COPY;", "\xA9"},
    {"&PARA;", "\xB6"},   {"&TRADE;", "\x99"}, {"&EURO;", "\x80"},
};
// Replaced in each text piece.
constexpr TEntity kPieceEntities[] = {{"&NBSP;", " "}, {"&LT;", "<"}, {"&GT;", ">"}};

// Replaces every case-insensitive occurrence; true when anything was replaced.
template <size_t N>
bool replaceEntities(std::string& s, const TEntity (&table)[N]) {
  // Without an '&' nothing can match, so the text is left as it is and no copy is built.
  if (s.find('&') == std::string::npos) return false;
  bool any = false;
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    bool hit = false;
    if (s[i] == '&') {
      for (const TEntity& e : table) {
        const size_t n = std::char_traits<char>::length(e.name);
        // Only the candidate slice is upper-cased, so table names must be upper case. For example,
        // "&amp;" matches "&AMP;".
        if (i + n <= s.size() && UpperCase(s.substr(i, n)) == e.name) {
          out += e.text;
          // Skips the rest of the entity, and the loop's ++i passes its last character. Replaced
          // text is not rescanned in the same call, so Run repeats the call.
          i += n - 1;
          hit = any = true;
          break;
        }
      }
    }
    if (!hit) out += s[i];
  }
  s.swap(out);
  return any;
}

// Letters and digits count as word characters; anything else separates words.
bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The value of attribute name (upper case, with its "=") in tag: the text between the first two
// double quotes after it. The name must start a word, so COLOR= is not found in BGCOLOR=.
bool attrValue(const std::string& tag, const std::string& upperTag, const std::string& name,
               std::string& value) {
  // Skips matches preceded by a letter or digit. In `<FONT BGCOLOR="#FF0000" COLOR="red">`, the
  // search for COLOR= first lands inside BGCOLOR= (after 'G') and moves on to the second
  // occurrence.
  size_t at = upperTag.find(name);
  while (at != std::string::npos && at > 0 && isWordChar(upperTag[at - 1]))
    at = upperTag.find(name, at + 1);
  // Positions found in upperTag are used to cut the value from tag, so both must be the same text
  // differing only in case.
  if (at == std::string::npos) return false;
  const size_t q1 = tag.find('"', at + name.size());
  // An attribute without an opening quote still counts as present, with an empty value; a missing
  // closing quote also gives an empty value.
  if (q1 == std::string::npos) {
    value.clear();
    return true;
  }
  const size_t q2 = tag.find('"', q1 + 1);
  value = q2 == std::string::npos ? std::string() : tag.substr(q1 + 1, q2 - q1 - 1);
  return true;
}

std::string attr(const std::string& tag, const std::string& upperTag, const std::string& name) {
  std::string v;
  attrValue(tag, upperTag, name, v);
  return v;
}

// The value between the first two quotes after the first letter c (either case) that follows
// the tag's first two characters.
std::string letterValue(const std::string& tag, char c) {
  // The search starts at index 2 so the tag's first letter is not taken. For example, `<IND
  // x="40">` with 'X' finds the 'x' and returns "40".
  if (tag.size() < 3) return {};
  size_t at = std::string::npos;
  for (size_t i = 2; i < tag.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(tag[i])) == c) {
      at = i;
      break;
    }
  if (at == std::string::npos) return {};
  const size_t q1 = tag.find('"', at);
  if (q1 == std::string::npos) return {};
  const size_t q2 = tag.find('"', q1 + 1);
  return q2 == std::string::npos ? std::string() : tag.substr(q1 + 1, q2 - q1 - 1);
}

// A colour of FONT, P and BODY: "#RRGGBB" or a colour name; clNone for an empty value.
TColor colorValue(const std::string& v) {
  // An empty value gives clNone, and callers then leave the colour as it was.
  if (v.empty()) return clNone;
  if (v[0] == '#') return Hex2Color(v);
  return Text2Color(LowerCase(v));
}

int side(int v) {
  // Clamps coordinates and sizes taken from markup to 0..kMaxSide, so a negative width becomes 0.
  return std::clamp(v, 0, kMaxSide);
}

// Switches one style bit while keeping the others.
void setStyle(TFont* f, TFontStyle st, bool on) {
  TFontStyles s = f->Style();
  if (on)
    s.Include(st);
  else
    s.Exclude(st);
  f->setStyle(s);
}

// Measure decides breaks, widths and heights without painting. Draw paints. HotSpot walks the same
// layout to find what lies under xpos/ypos, without painting.
enum class TPass { Measure, Draw, HotSpot };

// Flags a tag switches on for the rest of the text, kept per pass like the font.
struct TPassFlags {
  bool shadow = false;
  bool invisible = false;
  bool raised = false;
  bool lowered = false;
  bool error = false;
};

// One renderer per HTMLDrawEx call. The caller sets the inputs, Run lays out every line, and the
// outputs are read afterwards.
class THTMLRenderer {
 public:
  // Inputs.
  TCanvas* cv = nullptr;
  TRect fr;
  TCustomImageList* images = nullptr;
  int xpos = -1, ypos = -1;
  int focusLink = -1, hoverLink = -1, shadowOffset = 0;
  bool checkHotSpot = false, checkHeight = false, print = false, selected = false;
  bool blink = false, hoverStyle = false, wordWrap = false, down = false;
  double resFactor = 1.0;
  TColor urlColor = clBlue, hoverColor = clNone, hoverFontColor = clNone, shadowColor = clGray;
  THTMLPictureCache* cache = nullptr;
  TPictureContainer* container = nullptr;
  QWidget* window = nullptr;

  // Outputs.
  std::string anchorVal, stripVal, focusAnchor, anchorHint;
  // mouseLink stays -1 unless the mouse is found inside a link during a hot-spot pass.
  int xSize = 0, ySize = 0, hyperLinks = 0, mouseLink = -1;
  TRect hoverRect, controlRect;
  // cid is an input as well: in hot-spot mode it names the control to look for, and it is then
  // overwritten with the id of the control found.
  std::string cid, cv_, ct;

  bool Run(std::string s);

 private:
  // Lays out the line starting at text[at] and moves at past what it took.
  std::string drawLine(const std::string& text, size_t& at, TRect rect, TPass pass);
  void handleTag(const std::string& tag, TPass pass, TRect& rect, TRect& dr, bool& lineBreak,
                 bool& objectBreak, bool& consumed);
  void drawPiece(const std::string& su, TRect pr, int pw);
  void image(const std::string& tag, const std::string& up, TPass pass, const TRect& rect,
             TRect& dr, bool& objectBreak, bool& consumed);
  void control(const std::string& tag, TPass pass, const TRect& rect, TRect& dr, bool& objectBreak,
               bool& consumed);
  void setBrush(TColor c);
  void fillBand(const TRect& rect, TColor c);
  int rectWidth(const TRect& rect) const { return rect.Right - rect.Left; }

  // baseFont_ is the canvas font at entry and is restored at the end. The measure and draw fonts
  // carry the state each pass reached at the end of a line into the next line, so a <B> opened on
  // one line is still bold on the next in both passes.
  TFont baseFont_, measureFont_, drawFont_;
  TPassFlags measureFlags_, drawFlags_;
  // Tags switch flags in the current pass's set only, so measuring does not change what drawing
  // sees.
  TPassFlags* flags_ = &measureFlags_;
  TColor bgColor_ = clNone;    // the brush at entry
  TColor brush_ = clNone;      // the text background now (clNone: transparent)
  TColor fontBg_ = clNone;     // the text background <FONT BGCOLOR> saved
  TColor paraBrush_ = clNone;  // the brush <P BGCOLOR> saved
  TColor paraColor_ = clNone;  // the paragraph's background
  bool paragraph_ = false;
  TColor hoverBrush_ = clNone, hoverFont_ = clNone;
  TColor hiBrush_ = clNone, hiFont_ = clNone;
  bool anchor_ = false;
  std::string href_;
  bool mouseInAnchor_ = false;
  TPoint hoverStart_;
  bool focusOpen_ = false;
  int focusStartX_ = 0;
  int linkCounter_ = 0;
  int listLevel_ = 0;
  int imgCounter_ = 0;
  int altImg_ = -1;
  int align_ = 0;  // 0 left, 1 right, 2 centre
  int indent_ = 0;
  int hgh_ = 0;
  unsigned style_ = 0;
  bool result_ = false;
  bool wordHit_ = false;

  // The line being laid out.
  int w_ = 0, h_ = 0, low_ = 0, up_ = 0, imgShift_ = 0;
  bool liOnLine_ = false;
};

// clNone means a clear brush, so text is drawn without background. brush_ records the colour so
// tags can save and restore it.
void THTMLRenderer::setBrush(TColor c) {
  brush_ = c;
  if (c == clNone) {
    cv->Brush()->setStyle(bsClear);
  } else {
    cv->Brush()->setColor(c);
    cv->Brush()->setStyle(bsSolid);
  }
}

// Fills across the full width of fr, not just rect, from the line's top for h_ pixels, so the band
// reaches the cell edges whatever the alignment.
void THTMLRenderer::fillBand(const TRect& rect, TColor c) {
  if (c == clNone) return;
  const TBrushStyle st = cv->Brush()->Style();
  const TColor keep = cv->Brush()->Color();
  cv->Brush()->setColor(c);
  cv->Brush()->setStyle(bsSolid);
  cv->Pen()->setColor(c);
  cv->FillRect(Rect(fr.Left, rect.Top, fr.Right, rect.Top + h_));
  cv->Brush()->setColor(keep);
  cv->Brush()->setStyle(st);
}

void THTMLRenderer::drawPiece(const std::string& su, TRect pr, int pw) {
  // A rotated font is drawn with TextOut, anchored at the rect's left and at its bottom less the
  // text height. Unrotated text uses DrawText with the run's style_.
  auto out = [&](const TRect& at) {
    TRect t = at;
    if (cv->Font()->Orientation() != 0) {
      cv->TextOut(t.Left, t.Bottom - cv->TextHeight(su), su);
    } else {
      cv->DrawText(su, t, style_);
    }
  };
  // The shadow is drawn first, offset by shadowOffset in both directions with a clear brush, and
  // the text is then drawn over it.
  if (flags_->shadow) {
    const TColor keep = cv->Font()->Color();
    const TBrushStyle st = cv->Brush()->Style();
    cv->Font()->setColor(shadowColor);
    cv->Brush()->setStyle(bsClear);
    TRect s = pr;
    OffsetRect(s, shadowOffset, shadowOffset);
    out(s);
    cv->Font()->setColor(keep);
    cv->Brush()->setStyle(st);
  }
  out(pr);
  if (flags_->error) {
    // A red zigzag under the piece, aligned on even x so the zigzags of neighbours join.
    const TColor keepPen = cv->Pen()->Color();
    const int keepWidth = cv->Pen()->Width();
    cv->Pen()->setColor(clRed);
    cv->Pen()->setWidth(1);
    // Rounds x down to an even number, also for negatives. For example, Left 7 gives 6 and Left -3
    // gives -4.
    int x = pr.Left - (((pr.Left % 2) + 2) % 2);
    const int right = pr.Left + pw;
    const int y = pr.Bottom - 1;
    bool below = (x % 4) == 0;
    cv->MoveTo(x, below ? y + 1 : y - 1);
    // Steps 2 pixels at a time, alternating between one pixel below and one pixel above y, until
    // it passes the piece's width.
    while (x < right) {
      x += 2;
      below = !below;
      cv->LineTo(x, below ? y + 1 : y - 1);
    }
    cv->Pen()->setColor(keepPen);
    cv->Pen()->setWidth(keepWidth);
  }
}

bool THTMLRenderer::Run(std::string s) {
  // Preparation.
  const TColor keepPenColor = cv->Pen()->Color();
  const int keepPenWidth = cv->Pen()->Width();
  const TBrushStyle keepBrushStyle = cv->Brush()->Style();
  baseFont_.Assign(*cv->Font());
  measureFont_.Assign(baseFont_);
  drawFont_.Assign(baseFont_);
  bgColor_ = cv->Brush()->Color();
  // A clear brush at entry means there is no background colour.
  if (keepBrushStyle == bsClear) bgColor_ = clNone;
  setBrush(clNone);
  // hgh_ is the height of one plain text line in the entry font. It is used for the bottom
  // cut-off, focus rectangles and image alignment.
  hgh_ = cv->TextHeight("gh");
  controlRect = {};
  cv_.clear();
  ct.clear();
  // In hot-spot mode cid keeps the control id to search for; otherwise it starts empty.
  if (!checkHotSpot) cid.clear();
  TRect r = fr;
  r.Left += 1;
  style_ = DT_SINGLELINE | DT_BOTTOM | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
  // Without wrapping, a piece too wide is cut with an ellipsis; with wrapping, the line is broken
  // instead.
  if (!wordWrap) style_ |= DT_END_ELLIPSIS;
  // Repeats until nothing is replaced. For example, "&amp;amp;" becomes "&amp;" and then "&".
  if (s.find('&') != std::string::npos)
    while (replaceEntities(s, kWholeEntities)) {
    }
  s = CRLFStrip(DBTagStrip(s), true);

  // Lines; the text is read by index, never shortened from the front.
  size_t at = 0;
  while (at < s.size()) {
    // Each line's measuring starts from the font and flags the previous line's measuring ended
    // with.
    cv->Font()->Assign(measureFont_);
    flags_ = &measureFlags_;
    // The anchor state and the link, image and list counters are saved so the second pass can
    // start this line from the same state the measuring started from.
    const bool keepAnchor = anchor_;
    const std::string keepHref = href_;
    low_ = up_ = imgShift_ = 0;
    h_ = cv->TextHeight("gh");
    const int keepImg = imgCounter_;
    const int keepLinks = linkCounter_;
    const int keepList = listLevel_;
    const size_t before = at;
    TRect mr = r;
    mr.Left += indent_;
    // Returns the source text the line took. The second pass lays out exactly that text, so it
    // meets the same pieces and tags as the measuring did.
    std::string raw = drawLine(s, at, mr, TPass::Measure);
    const int lineWidth = w_;
    anchor_ = keepAnchor;
    href_ = keepHref;
    measureFont_.Assign(*cv->Font());
    // A line that took nothing would repeat for ever; give up its first character instead.
    if (raw.empty() && at == before) ++at;

    TRect lr = r;
    // Right alignment applies only when the line is narrower than r. Centring a 120-pixel line in
    // 200 pixels puts it at Left + 40.
    if (align_ == 1 && r.Right - lineWidth > r.Left) lr.Left = r.Right - lineWidth;
    if (align_ == 2 && r.Width() - lineWidth > 0) lr.Left = r.Left + (r.Width() - lineWidth) / 2;
    lr.Left += indent_;
    // The line's height is its tallest piece or object plus the room for sub- and superscripts.
    const int lineHeight = h_ + low_ + up_;
    lr.Bottom = lr.Top + lineHeight;

    // With checkHeight only measuring happens, to find the total height; nothing is drawn or
    // hit-tested.
    if (!checkHeight) {
      cv->Font()->Assign(drawFont_);
      flags_ = &drawFlags_;
      linkCounter_ = keepLinks;
      listLevel_ = keepList;
      imgCounter_ = keepImg;
      wordHit_ = false;
      const TPass pass = checkHotSpot ? TPass::HotSpot : TPass::Draw;
      size_t lineAt = 0;
      const int shift = imgShift_;
      drawLine(raw, lineAt, lr, pass);
      const int bottom = lr.Bottom - low_;
      // The mouse is on a link word when wordHit_ is set and ypos lies within one text line above
      // the line's bottom. For example, with bottom 40, shift 0 and hgh_ 14, ypos must be between
      // 26 and 40 exclusive.
      if (wordHit_ && ypos > bottom - shift - hgh_ && ypos < bottom - shift) result_ = true;
      drawFont_.Assign(*cv->Font());
    }
    r.Top += lineHeight;
    ySize += lineHeight;
    // Drawing stops once another plain line would cross r.Bottom. For example, Top 40 + 14 >
    // Bottom 50 ends the text. With checkHeight, the whole text is always measured.
    if (!checkHeight && r.Top + hgh_ > r.Bottom) at = s.size();
  }

  // Empty text still reports one line's height.
  if (ySize == 0) ySize = hgh_;
  // Counts every <A> tag laid out.
  hyperLinks = linkCounter_;
  cv->Pen()->setColor(keepPenColor);
  cv->Pen()->setWidth(keepPenWidth);
  // The brush colour is put back only when there was a solid background; otherwise only the clear
  // style returns.
  if (bgColor_ != clNone) cv->Brush()->setColor(bgColor_);
  cv->Brush()->setStyle(keepBrushStyle);
  cv->Font()->Assign(baseFont_);
  return result_;
}

std::string THTMLRenderer::drawLine(const std::string& text, size_t& at, TRect rect, TPass pass) {
  const bool drawing = pass == TPass::Draw;
  // Raises the line's bottom by the subscript room, so text lowered by low_ still ends inside the
  // line.
  rect.Bottom -= low_;
  w_ = 0;
  TRect dr = rect;
  std::string raw;
  bool lineText = false;
  bool lastBlank = false;
  int blankWidth = 0;
  bool firstPiece = true;
  bool lineBreak = false;
  bool objectBreak = false;
  liOnLine_ = false;
  // A focus rectangle still open from an earlier line restarts at this line's left edge.
  if (drawing && focusOpen_) focusStartX_ = rect.Left;
  // While a <P BGCOLOR> paragraph is open, each drawn line first gets its band filled.
  if (drawing && paragraph_) fillBand(rect, paraColor_);

  const size_t size = text.size();
  while (at < size && !lineBreak && !objectBreak) {
    const size_t start = at;
    // The next piece of text, up to the next tag or, wrapping, just past the next blank.
    const size_t lt = text.find('<', at);
    size_t end = lt == std::string::npos ? size : lt;
    if (wordWrap) {
      const size_t sp = std::string_view(text).substr(at, end - at).find(' ');
      if (sp != std::string_view::npos) end = at + sp + 1;
    }
    if (end > at) {
      const std::string src = text.substr(at, end - at);
      std::string su = src;
      replaceEntities(su, kPieceEntities);
      // h_ grows to the tallest piece on the line.
      const int th = cv->TextHeight(su);
      h_ = std::max(h_, th);
      // A quarter of the piece's height is reserved below for lowered text and above for raised
      // text.
      if (flags_->lowered) low_ = std::max(low_, th / 4);
      if (flags_->raised) up_ = std::max(up_, th / 4);
      // Invisible text takes no room and is not drawn, but it still goes into stripVal and raw.
      if (flags_->invisible) {
        if (pass == TPass::Measure) stripVal += su;
        raw += src;
        at = end;
        continue;
      }
      int pw;
      // Text with tabs is measured with DT_CALCRECT so tab expansion counts; other text uses
      // TextWidth.
      if (su.find('\t') != std::string::npos) {
        TRect m = Rect(0, 0, rectWidth(rect), 0);
        cv->DrawText(su, m, style_ | DT_CALCRECT);
        pw = m.Right - m.Left;
      } else {
        pw = cv->TextWidth(su);
      }
      const int wBefore = w_;
      w_ += pw;
      TRect pr = dr;
      if (flags_->raised) OffsetRect(pr, 0, -up_);
      if (flags_->lowered) OffsetRect(pr, 0, low_);
      OffsetRect(pr, 0, -imgShift_);
      // A link piece spanning xpos sets wordHit_. The anchor is reported only when ypos is also
      // below the piece's top.
      if (pass == TPass::HotSpot && anchor_ && xpos > rect.Left + wBefore &&
          xpos < rect.Left + w_) {
        wordHit_ = true;
        if (ypos > pr.Bottom - th) {
          anchorVal = href_;
          mouseInAnchor_ = true;
        }
      }
      if (drawing) {
        drawPiece(su, pr, pw);
        if (focusOpen_) focusAnchor = href_;
      }
      dr.Left += pw;
      bool fits = true;
      if (pass == TPass::Measure) {
        const int rw = rectWidth(rect);
        // A piece fits when the line stays narrower than rect, when the piece alone is at least as
        // wide as rect (it could never fit, so it stays), or when the previous piece did not end
        // in a blank, which keeps a word split by a tag together.
        fits = w_ < rw || pw >= rw || (lineText && !lastBlank);
        // With wrapping, a piece that does not fit is taken back and at stays on it, so it begins
        // the next line.
        if (wordWrap && !fits) {
          w_ -= pw;
          dr.Left -= pw;
          lineBreak = true;
          break;
        }
      }
      if (pass == TPass::Measure) stripVal += su;
      raw += src;
      at = end;
      lineText = true;
      // A trailing blank's width is kept in blankWidth and taken off the line width at the end, so
      // alignment ignores it.
      lastBlank = su.back() == ' ';
      blankWidth = lastBlank ? cv->TextWidth(" ") : 0;
      // Without wrapping, an overflowing piece after the first ends the whole text once this line
      // is done; the ellipsis style shortens what is drawn.
      if (pass == TPass::Measure && !wordWrap && !fits && !firstPiece) at = size;
      firstPiece = false;
    }

    // A tag at the front of the text.
    if (at < size && text[at] == '<') {
      // A '<' with at most one character after it ends the text.
      if (size - at <= 2) {
        at = size;
        break;
      }
      // Once wrapping has broken the line, the tag is left for the next line.
      if (!lineBreak) {
        const size_t close = text.find('>', at);
        // A tag that is never closed ends the text.
        if (close == std::string::npos) {
          at = size;
          break;
        }
        const std::string tag = text.substr(at, close + 1 - at);
        bool consumed = true;
        // handleTag clears consumed for a list item or object that must begin the next line, so at
        // stays on the tag.
        if (tag.size() >= 3) handleTag(tag, pass, rect, dr, lineBreak, objectBreak, consumed);
        if (consumed) {
          raw += tag;
          at = close + 1;
        }
      }
    }
    // Makes sure every iteration moves forward, by skipping one character when nothing was taken
    // and the line did not break.
    if (at == start && !lineBreak && !objectBreak) ++at;
  }

  // xSize keeps the widest line, without its trailing blank.
  w_ -= blankWidth;
  xSize = std::max(xSize, w_);
  // A link that holds focus and stays open at the line's end gets its focus rectangle drawn up to
  // here; </A> draws it otherwise.
  if (drawing && focusOpen_) {
    const int bottom = rect.Bottom - imgShift_;
    TRect f = Rect(focusStartX_ - 1, bottom - hgh_, dr.Left + 1, bottom);
    cv->DrawFocusRect(f);
  }
  return raw;
}

void THTMLRenderer::handleTag(const std::string& tag, TPass pass, TRect& rect, TRect& dr,
                              bool& lineBreak, bool& objectBreak, bool& consumed) {
  const bool drawing = pass == TPass::Draw;
  const std::string up = UpperCase(tag);
  const bool endTag = up[1] == '/';
  const size_t at = endTag ? 2 : 1;
  // c and c2 are the first two characters after "<" or "</". For example, "<BR>" gives 'B','R' and
  // "<B>" gives 'B','>'.
  const char c = at < up.size() ? up[at] : '\0';
  const char c2 = at + 1 < up.size() ? up[at + 1] : '\0';
  TFont* font = cv->Font();

  if (!endTag) {
    switch (c) {
      case 'A': {
        // focusLink is counted from 0: it is the number of links that come before the link to be
        // focused.
        if (drawing && linkCounter_ == focusLink) {
          focusOpen_ = true;
          focusStartX_ = dr.Left;
        }
        ++linkCounter_;
        // With hoverStyle, only the hovered link is underlined and given hover colours; otherwise
        // every link is.
        const bool styled = !hoverStyle || linkCounter_ == hoverLink;
        if (drawing && styled) {
          setStyle(font, fsUnderline, true);
          if (hoverColor != clNone) {
            hoverBrush_ = brush_;
            setBrush(hoverColor);
          }
          if (hoverFontColor != clNone) {
            hoverFont_ = font->Color();
            font->setColor(hoverFontColor);
          }
        }
        // Link text takes urlColor, except in selected cells and for the hovered link when it has
        // its own hover font colour.
        if (!selected && !(hoverStyle && linkCounter_ == hoverLink && hoverFontColor != clNone))
          font->setColor(urlColor);
        href_ = attr(tag, up, "HREF=");
        const std::string title = attr(tag, up, "TITLE=");
        if (!title.empty()) anchorHint = title;
        anchor_ = true;
        // Where the link starts, used by </A> to build hoverRect.
        hoverStart_ = {rect.Left + w_, rect.Top};
        break;
      }
      case 'B':
        // <B> is bold. <BR> breaks the line and adds a carriage return to stripVal. <BL…> and
        // <BO…> follow.
        if (c2 == '>') {
          setStyle(font, fsBold, true);
        } else if (c2 == 'R') {
          lineBreak = true;
          if (pass == TPass::Measure) stripVal += '\r';
        } else if (c2 == 'L') {
          // Unless blink is set, the text takes the background colour, so it does not show.
          if (!blink) font->setColor(bgColor_ == clNone ? cv->Brush()->Color() : bgColor_);
        } else if (c2 == 'O' && drawing) {
          std::string bg;
          if (attrValue(up, up, "BACKGROUND=", bg) && !bg.empty()) {
            THTMLPicture* pic = nullptr;
            // A name without ':' comes from the picture container. A URL with "://" is loaded
            // synchronously through the cache and kept there for later calls.
            if (bg.find(':') == std::string::npos && container)
              pic = container->FindPicture(bg);
            else if (bg.find("://") != std::string::npos && cache) {
              pic = cache->FindPicture(bg);
              if (!pic) {
                pic = cache->AddPicture();
                pic->setAsynch(false);
                pic->LoadFromURL(bg);
              }
            }
            if (pic && !pic->Empty() && pic->GetWidth() > 0 && pic->GetHeight() > 0) {
              TCanvasStateSaver keep(cv);
              cv->IntersectClipRect(fr);
              // Tiles the picture from fr's top-left, clipped to fr; TCanvasStateSaver restores
              // the clip afterwards.
              for (int y = fr.Top; y < fr.Bottom; y += pic->GetHeight())
                for (int x = fr.Left; x < fr.Right; x += pic->GetWidth())
                  pic->Draw(cv, Bounds(x, y, pic->GetWidth(), pic->GetHeight()));
            }
          }
          std::string col;
          if (attrValue(up, up, "BGCOLOR=", col)) {
            TColor bc = clNone;
            // A value containing "CL" is read as a colour name and one containing '#' as a hex
            // colour. The whole frame is then filled, and the brush becomes the text background.
            if (col.find("CL") != std::string::npos)
              bc = Text2Color(LowerCase(col));
            else if (col.find('#') != std::string::npos)
              bc = Hex2Color(col);
            if (bc != clNone) {
              setBrush(bc);
              fontBg_ = bc;
              cv->FillRect(fr);
            }
          }
        }
        break;
      case 'C':
        control(tag, pass, rect, dr, objectBreak, consumed);
        break;
      case 'E':
        // Only drawing sets the error flag: the zigzag takes no room, so measuring is unaffected.
        if (drawing) flags_->error = true;
        break;
      case 'F': {
        std::string v;
        if (attrValue(up, up, "FACE=", v) && !v.empty()) font->setName(v);
        // In selected cells, FONT colours are ignored so the selection colours stay.
        if (!selected && attrValue(up, up, "COLOR=", v)) {
          const TColor col = colorValue(v);
          if (col != clNone) font->setColor(col);
        }
        if (drawing && !selected && attrValue(up, up, "BGCOLOR=", v)) {
          const TColor col = colorValue(v);
          if (col != clNone) {
            fontBg_ = brush_;
            setBrush(col);
          }
        }
        if (attrValue(up, up, "SIZE=", v)) {
          // SIZE 1 to 5 are steps mapped to 8..16 points; other values are point sizes. For
          // example, "3" gives 12, "24" gives 24 and "0" is clamped to 1.
          static const int sizes[] = {8, 10, 12, 14, 16};
          const int n = IStrToInt(v);
          const int pt = n >= 1 && n <= 5 ? sizes[n - 1] : n;
          font->setSize(std::clamp(pt, 1, kMaxFontSize));
        }
        break;
      }
      case 'H':
        // <HI> switches to highlight colours and saves the old ones for </HI>. <HR> ends the line
        // and draws a rule along the line's bottom.
        if (c2 == 'I') {
          if (drawing) {
            hiFont_ = font->Color();
            hiBrush_ = brush_;
            setBrush(clHighlight);
            font->setColor(clHighlightText);
          }
        } else if (c2 == 'R') {
          lineBreak = true;
          if (drawing) {
            const TColor keep = cv->Pen()->Color();
            cv->Pen()->setColor(clBlack);
            cv->MoveTo(rect.Left, rect.Bottom);
            cv->LineTo(rect.Right, rect.Bottom);
            cv->Pen()->setColor(keep);
          }
        }
        break;
      case 'I':
        if (c2 == '>') {
          setStyle(font, fsItalic, true);
        } else if (c2 == 'M') {
          image(tag, up, pass, rect, dr, objectBreak, consumed);
        } else if (c2 == 'N') {
          // Moves the line on to x pixels from fr's left when it has not yet reached that point.
          // For example, x 40 with w_ 25 gives w_ 40; an x already passed changes nothing.
          const int x = side(IStrToInt(letterValue(tag, 'X')));
          if (w_ < x) {
            w_ = x;
            dr.Left = fr.Left + x;
          }
        }
        break;
      case 'L':
        // A second <LI> on one line breaks it and is left unconsumed, so it opens the next line.
        if (liOnLine_) {
          lineBreak = true;
          consumed = false;
          break;
        }
        liOnLine_ = true;
        if (drawing) {
          const TBrushStyle st = cv->Brush()->Style();
          cv->Brush()->setStyle(bsClear);
          TRect b = dr;
          // The bullet is indented 12 pixels per level beyond the first, and the item text 12
          // pixels per level. At level 2, the bullet is at +12 and the text at +24.
          b.Left += 12 * std::max(0, listLevel_ - 1);
          OffsetRect(b, 0, -imgShift_);
          // The bullet of odd levels, a small "o" for even ones.
          cv->DrawText(listLevel_ % 2 == 0 ? "o" : "\x95", b, style_ & ~DT_END_ELLIPSIS);
          cv->Brush()->setStyle(st);
        }
        w_ += 12 * listLevel_;
        dr.Left += 12 * listLevel_;
        break;
      case 'P': {
        std::string v;
        if (attrValue(up, up, "ALIGN=", v)) {
          // Other ALIGN values leave the alignment as it was. Alignment and indent stay in force
          // for later lines until another <P> changes them.
          if (v == "RIGHT") align_ = 1;
          if (v == "LEFT") align_ = 0;
          if (v == "CENTER") align_ = 2;
        }
        if (attrValue(up, up, "INDENT=", v)) indent_ = side(IStrToInt(v));
        // The brush before the paragraph is saved for </P>. The band is filled now and at the
        // start of each later drawn line until </P>.
        if (drawing && attrValue(up, up, "BGCOLOR=", v)) {
          const TColor col = colorValue(v);
          if (col != clNone) {
            paraBrush_ = brush_;
            paraColor_ = col;
            setBrush(col);
            fillBand(rect, col);
            paragraph_ = true;
          }
        }
        break;
      }
      case 'R':
        // The angle is the value after the first 'A' past the tag's first letter; StartRotated
        // converts it.
        StartRotated(cv, IStrToInt(letterValue(tag, 'A')));
        break;
      case 'S':
        // <S> is strike-out, <SH…> is shadow, and <SUB>/<SUP> lower or raise the following text.
        if (c2 == '>')
          setStyle(font, fsStrikeOut, true);
        else if (c2 == 'H')
          flags_->shadow = true;
        else if (up.compare(0, 5, "<SUB>") == 0)
          flags_->lowered = true;
        else if (up.compare(0, 5, "<SUP>") == 0)
          flags_->raised = true;
        break;
      case 'U':
        if (c2 == '>') {
          setStyle(font, fsUnderline, true);
        } else {
          // Any other <U…> tag opens one more list level and ends the line.
          ++listLevel_;
          lineBreak = true;
        }
        break;
      case 'Z':
        flags_->invisible = true;
        break;
      default:
        break;
    }
    return;
  }

  switch (c) {
    case 'A':
      if (drawing && (!hoverStyle || linkCounter_ == hoverLink)) {
        setStyle(font, fsUnderline, false);
        if (hoverColor != clNone) setBrush(hoverBrush_);
        if (hoverFontColor != clNone) font->setColor(hoverFont_);
      }
      // Outside selected cells, the end of a link returns the text to the base font colour.
      if (!selected) font->setColor(baseFont_.Color());
      anchor_ = false;
      // When the mouse was inside this link, hoverRect spans from its start to here. A link begun
      // on an earlier line spans from this line's left. mouseLink is the 1-based count of the
      // link.
      if (mouseInAnchor_) {
        TPoint start = hoverStart_;
        if (start.Y != rect.Top) start = {rect.Left, rect.Top};
        hoverRect = Rect(start.X, start.Y, rect.Left + w_, rect.Bottom);
        mouseLink = linkCounter_;
        mouseInAnchor_ = false;
      }
      if (focusOpen_ && drawing) {
        const int bottom = rect.Bottom - imgShift_;
        TRect f = Rect(focusStartX_ - 1, bottom - hgh_, dr.Left + 1, bottom);
        cv->DrawFocusRect(f);
        focusOpen_ = false;
      }
      break;
    case 'B':
      // </B> ends bold; any other </B…> tag, such as the end of <BL>, restores the base colour.
      if (up == "</B>")
        setStyle(font, fsBold, false);
      else
        font->setColor(baseFont_.Color());
      break;
    case 'E':
      if (drawing) flags_->error = false;
      break;
    case 'F':
      font->setName(baseFont_.Name());
      font->setSize(baseFont_.Size());
      if (drawing && !selected) {
        font->setColor(baseFont_.Color());
        setBrush(fontBg_);
      }
      break;
    case 'H':
      if (drawing) {
        font->setColor(hiFont_);
        setBrush(hiBrush_);
      }
      break;
    case 'I':
      setStyle(font, fsItalic, false);
      break;
    case 'L':
      lineBreak = true;
      break;
    case 'P':
      lineBreak = true;
      if (drawing) {
        setBrush(paraBrush_);
        paragraph_ = false;
      }
      break;
    case 'R':
      EndRotated(cv);
      break;
    case 'S':
      if (c2 == 'H') {
        flags_->shadow = false;
      } else if (c2 == 'U') {
        flags_->lowered = false;
        flags_->raised = false;
      } else {
        setStyle(font, fsStrikeOut, false);
      }
      break;
    case 'U':
      // </U> ends underline. Another </U…> tag closes a list level, and with no list open it ends
      // underline too.
      if (up == "</U>") {
        setStyle(font, fsUnderline, false);
      } else if (listLevel_ > 0) {
        --listLevel_;
      } else {
        setStyle(font, fsUnderline, false);
      }
      break;
    case 'Z':
      flags_->invisible = false;
      break;
    default:
      break;
  }
}

void THTMLRenderer::image(const std::string& tag, const std::string& up, TPass pass,
                          const TRect& rect, TRect& dr, bool& objectBreak, bool& consumed) {
  const bool drawing = pass == TPass::Draw;
  ++imgCounter_;
  std::string src = attr(tag, up, "SRC=");
  std::string alt;
  // ALT replaces SRC only for the image the mouse was last found over.
  if (attrValue(tag, up, "ALT=", alt) && altImg_ == imgCounter_) src = alt;
  src = UpperCase(src);
  std::string v;
  // WIDTH and HEIGHT set the size only when both are at least 1; otherwise the picture's own size
  // is used.
  const int width = attrValue(tag, up, "WIDTH=", v) ? side(IStrToInt(v)) : 0;
  const int height = attrValue(tag, up, "HEIGHT=", v) ? side(IStrToInt(v)) : 0;
  int pw = 0, ph = 0;
  THTMLPicture* pic = nullptr;
  const int x = dr.Left;
  const int bottom = dr.Bottom;
  int listIndex = -1;
  enum { kNone, kList, kSystem, kPicture } kind = kNone;
  bool large = false;
  // "IDX:n" is image n of images, but only when that index exists. "SSYS:" and "LSYS:" are small
  // and large system icons, measured here without drawing.
  if (src.find("IDX:") != std::string::npos) {
    const int index = IStrToInt(src.substr(4));
    if (images && index >= 0 && index < images->Count()) {
      pw = images->Width();
      ph = images->Height();
      kind = kList;
      listIndex = index;
    }
  } else if (src.find("SSYS:") != std::string::npos || src.find("LSYS:") != std::string::npos) {
    large = src.find("LSYS:") != std::string::npos;
    const TPoint size = SysImage(cv, 0, 0, src.substr(5), large, false, print, resFactor);
    pw = size.X;
    ph = size.Y;
    kind = kSystem;
  } else if (src.find(':') == std::string::npos) {
    if (container) pic = container->FindPicture(src);
  } else if (src.find("://") != std::string::npos && cache) {
    pic = cache->FindPicture(src);
    if (!pic) {
      pic = cache->AddPicture();
      pic->setAsynch(false);
      pic->LoadFromURL(src);
    }
  }
  if (pic && !pic->Empty() && pic->GetWidth() > 0) {
    kind = kPicture;
    if (width >= 1 && height >= 1) {
      pw = width;
      ph = height;
    } else {
      pw = side(pic->GetMaxWidth());
      ph = side(pic->GetMaxHeight());
    }
  }

  // An object wider than what is left of the line breaks before it, unless it is wider than the
  // whole line and could never fit; it is left unconsumed for the next line.
  if (pass == TPass::Measure && w_ + pw > rectWidth(rect) && pw < rectWidth(rect)) {
    objectBreak = true;
    consumed = false;
    return;
  }
  // An image sits on the line's bottom and grows upward.
  const int top = bottom - ph;
  if (drawing && kind != kNone) {
    switch (kind) {
      case kList: {
        if (print) {
          TBitmap bmp;
          images->GetBitmap(listIndex, &bmp);
          // When printing, the list image is stretched by resFactor.
          PrintBitmap(cv,
                      Rect(x, top, x + static_cast<int>(pw * resFactor),
                           top + static_cast<int>(ph * resFactor)),
                      &bmp);
        } else {
          images->Draw(cv, x, top, listIndex, true);
        }
        break;
      }
      case kSystem:
        SysImage(cv, x, top, src.substr(5), large, true, print, resFactor);
        break;
      case kPicture:
        if (width >= 1 && height >= 1) {
          const bool keep = pic->Stretch();
          pic->setStretch(true);
          pic->Draw(cv, Rect(x, top, x + pw, top + ph));
          pic->setStretch(keep);
        } else {
          // A picture with more than one frame gets the background filled first, when there is
          // one.
          if (pic->GetFrameCount() > 1 && bgColor_ != clNone) {
            const TColor keep = cv->Brush()->Color();
            const TBrushStyle st = cv->Brush()->Style();
            cv->Brush()->setColor(bgColor_);
            cv->Brush()->setStyle(bsSolid);
            cv->FillRect(Rect(x, top, x + pw, top + ph));
            cv->Brush()->setColor(keep);
            cv->Brush()->setStyle(st);
          }
          pic->Draw(cv, Rect(x, top, x + pw, top + ph));
        }
        break;
      case kNone:
        break;
    }
  }
  // An image under the mouse inside a link reports the link and remembers the image for ALT.
  if (pass != TPass::Measure && anchor_ && xpos > rect.Left + w_ && xpos < rect.Left + w_ + pw &&
      ypos > top && ypos < bottom) {
    anchorVal = href_;
    altImg_ = imgCounter_;
    result_ = true;
  }
  w_ += pw;
  dr.Left += pw;
  h_ = std::max(h_, ph);
  // TOP raises the text by h_ - hgh_ so its top meets the image top; MIDDLE raises it by half of
  // that. For example, a 40-pixel image with hgh_ 14 gives 26 and 13.
  if (up.find("ALIGN") != std::string::npos) {
    if (up.find("\"TOP") != std::string::npos)
      imgShift_ = h_ - hgh_;
    else if (up.find("\"MIDDLE") != std::string::npos)
      imgShift_ = (h_ - hgh_) / 2;
  }
}

void THTMLRenderer::control(const std::string& tag, TPass pass, const TRect& rect, TRect& dr,
                            bool& objectBreak, bool& consumed) {
  const bool drawing = pass == TPass::Draw;
  std::string type, id, value, widthText, prop, maxlen;
  // The control's attributes are read from after the tag's first eight characters.
  ParseControl(tag.size() > 8 ? tag.substr(8) : std::string(), type, id, value, widthText, prop,
               maxlen);
  // A control without a width is skipped and takes no room.
  if (widthText.empty()) return;
  const int width = side(IStrToInt(widthText));
  int cw = width;
  // Default height is one text line plus 6. A combo is 25 high, check and radio boxes are 16 by
  // 16, and a button is 18 high.
  int ch = hgh_ + 6;
  if (type == "COMBO") ch = 25;
  if (type == "CHECK" || type == "RADIO") cw = ch = 16;
  if (type == "BUTTON") ch = 18;
  if (pass == TPass::Measure && w_ + cw > rectWidth(rect) && cw < rectWidth(rect)) {
    objectBreak = true;
    consumed = false;
    return;
  }
  const int x = dr.Left;
  const int B = rect.Bottom;
  const int h = h_;
  if (drawing) {
    const bool styles = EsgHTMLE::IsWinXP && ThemesActive();
    const int overH = type == "COMBO" ? 25 : type == "BUTTON" ? 24 : ch;
    // over is true while the pointer lies on the control, using a hover height that depends on the
    // type.
    const bool over = x - 2 < xpos && xpos < x + width - 2 && B - overH - 2 < ypos && ypos < B - 2;
    TCanvasStateSaver keep(cv);
    cv->Pen()->setColor(styles ? 0xB99D7F : 0x808080);
    cv->Brush()->setStyle(bsClear);
    if (type == "EDIT" || type == "PASSWORD" || type == "MASK" || type == "COMBO") {
      cv->Rectangle(x, B - h + 3, x + width, B + 1);
      const std::string shown = type == "PASSWORD" ? ConvertToPassword(value) : value;
      TRect t = type == "COMBO" ? Rect(x + 2, B - h + 6, x + width - 17, B)
                                : Rect(x + 2, B - h + 4, x + width, B);
      cv->DrawText(shown, t, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
      if (type == "COMBO") {
        TRect b = Rect(x + width - 19, B - h + 6, x + width - 3, B - 2);
        if (!(styles && DrawThemedPart(window, u"combobox", cv, CP_DROPDOWNBUTTON,
                                       over ? CBXS_HOT : CBXS_NORMAL, b)))
          cv->DrawFrameControl(b, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
      }
    } else if (type == "CHECK" || type == "RADIO") {
      const bool checked = UpperCase(value) == "TRUE";
      const bool radio = type == "RADIO";
      TRect b = radio ? Rect(x + 2, B - 14, x + 14, B) : Rect(x + 2, B - 15, x + 15, B);
      const int state = checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
      if (!(styles && DrawThemedPart(window, u"button", cv, radio ? BP_RADIOBUTTON : BP_CHECKBOX,
                                     state, b))) {
        unsigned st = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT;
        if (checked) st |= DFCS_CHECKED;
        cv->DrawFrameControl(b, DFC_BUTTON, st);
      }
    } else if (type == "BUTTON") {
      TRect b = Rect(x + 2, B - 20, x + width - 2, B);
      // Themed buttons look pressed whenever down is set; the classic button only when the pointer
      // is also over it.
      const int state = down ? PBS_PRESSED : over ? PBS_HOT : PBS_NORMAL;
      if (!(styles && DrawThemedPart(window, u"button", cv, BP_PUSHBUTTON, state, b))) {
        unsigned st = DFCS_BUTTONPUSH;
        if (over && down) st |= DFCS_PUSHED;
        cv->DrawFrameControl(b, DFC_BUTTON, st);
      }
      TRect t = Rect(x + 2, B - 20, x + width - 2, B);
      InflateRect(t, -2, -2);
      cv->DrawText(value, t, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_CENTER);
    }
  }
  const TRect box = Rect(rect.Left + w_, B - ch, rect.Left + w_ + cw, B);
  const bool hit = xpos > box.Left && xpos < box.Right && ypos > box.Top && ypos < box.Bottom;
  // A control under the pointer, or in hot-spot mode the one whose id equals cid, fills the
  // control outputs. This lets a caller find where a known control lies.
  if (pass != TPass::Measure && (hit || (checkHotSpot && !cid.empty() && id == cid))) {
    anchorVal = "ctrl";
    controlRect = box;
    cv_ = value;
    cid = id;
    ct = type;
    result_ = true;
  }
  w_ += cw;
  dr.Left += cw;
  h_ = std::max(h_, ch);
}
}  // namespace

bool HTMLDrawEx(TCanvas* Canvas, std::string s, TRect fr, TCustomImageList* FImages, int XPos,
                int YPos, int FocusLink, int HoverLink, int ShadowOffset, bool CheckHotSpot,
                bool CheckHeight, bool Print, bool Selected, bool Blink, bool HoverStyle,
                bool WordWrap, bool Down, double ResFactor, TColor URLColor, TColor HoverColor,
                TColor HoverFontColor, TColor ShadowColor, std::string& AnchorVal,
                std::string& StripVal, std::string& FocusAnchor, std::string& AnchorHint,
                int& XSize, int& YSize, int& HyperLinks, int& MouseLink, TRect& HoverRect,
                TRect& ControlRect, std::string& CID, std::string& CV, std::string& CT,
                THTMLPictureCache* ic, TPictureContainer* pc, QWidget* WinHandle) {
  THTMLRenderer r;
  r.cv = Canvas;
  r.fr = fr;
  r.images = FImages;
  r.xpos = XPos;
  r.ypos = YPos;
  r.focusLink = FocusLink;
  r.hoverLink = HoverLink;
  r.shadowOffset = ShadowOffset;
  r.checkHotSpot = CheckHotSpot;
  r.checkHeight = CheckHeight;
  r.print = Print;
  r.selected = Selected;
  r.blink = Blink;
  r.hoverStyle = HoverStyle;
  r.wordWrap = WordWrap;
  r.down = Down;
  r.resFactor = ResFactor;
  r.urlColor = URLColor;
  r.hoverColor = HoverColor;
  r.hoverFontColor = HoverFontColor;
  r.shadowColor = ShadowColor;
  r.cache = ic;
  r.container = pc;
  r.window = WinHandle;
  // The incoming CID is the id a hot-spot call searches for; Run clears it otherwise.
  r.cid = CID;
  const bool result = r.Run(std::move(s));
  AnchorVal = r.anchorVal;
  StripVal = r.stripVal;
  FocusAnchor = r.focusAnchor;
  AnchorHint = r.anchorHint;
  XSize = r.xSize;
  YSize = r.ySize;
  HyperLinks = r.hyperLinks;
  MouseLink = r.mouseLink;
  HoverRect = r.hoverRect;
  ControlRect = r.controlRect;
  CID = r.cid;
  CV = r.cv_;
  CT = r.ct;
  return result;
}

void StartRotated(TCanvas* Canvas, int Angle) {
  // In tenths of a degree; a whole turn more or less is the same angle, and the markup's value
  // can be any number.
  Canvas->Font()->setOrientation(Angle % 360 * 10);
}

void EndRotated(TCanvas* Canvas) {
  Canvas->Font()->setOrientation(0);
}

TPoint SysImage(TCanvas* Canvas, int x, int y, const std::string& APath, bool Large, bool Draw,
                bool Print, double ResFactor) {
  // Without a QApplication there is no icon, and the size is 0 by 0.
  if (APath.empty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return {0, 0};
  const int size = Large ? 32 : 16;
  QIcon icon;
  bool whole = !APath.empty();
  // An all-digit path is an index of a standard style pixmap; indexes past SP_TabCloseButton give
  // nothing.
  for (char c : APath)
    if (c < '0' || c > '9') whole = false;
  if (whole) {
    const int index = IStrToInt(APath);
    if (index > static_cast<int>(QStyle::SP_TabCloseButton)) return {0, 0};
    icon = QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(index));
  } else {
    QFileIconProvider provider;
    const QFileInfo info(QString::fromStdString(ResolveFileName(APath)));
    // Existing files and folders get their own icon; other paths get a generic folder or file
    // icon.
    if (info.exists())
      icon = provider.icon(info);
    else
      icon = provider.icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                        : QAbstractFileIconProvider::File);
  }
  if (icon.isNull()) return {0, 0};
  if (Draw && Canvas) {
    const QImage img = icon.pixmap(size, size).toImage();
    // Printing scales the drawn size by ResFactor; the returned size stays unscaled for layout.
    const int s = Print ? static_cast<int>(size * ResFactor) : size;
    Canvas->DrawImage(Bounds(x, y, s, s), img);
  }
  return {size, size};
}

void PrintBitmap(TCanvas* Canvas, const TRect& DestRect, const TBitmap* ABitmap) {
  // Does nothing without a canvas or with a missing or empty bitmap.
  if (!Canvas || !ABitmap || ABitmap->Empty()) return;
  Canvas->StretchDraw(DestRect, ABitmap);
}
