#pragma once
// Cell-text routines of the grids: text kinds, wide text packed into one-byte cells, number and
// date text, line-break encodings of the clipboard, CSV and cell files, tokens and filter
// expressions. Plain functions without state; positions are 1-based and 0 means "not found".
// The drawing routines of the same unit are in gridbase/drawutil.h.

#include <bitset>
#include <cstdint>
#include <string>

#include "platform/dateutils.h"
#include "platform/graphics.h"

enum TTextType : std::uint8_t { ttText, ttHTML, ttRTF, ttFormula, ttURL, ttUnicode };
enum TAutoType : std::uint8_t { atNumeric, atFloat, atString, atDate, atTime, atScientific };

using TCharSet = std::bitset<256>;
TCharSet CharSetOf(const std::string& chars);
inline bool InSet(const TCharSet& set, char c) {
  return set.test(static_cast<unsigned char>(c));
}

inline constexpr char larger = '>';
inline constexpr char smaller = '<';
inline constexpr char logand = '&';
inline constexpr char logor = '^';
inline constexpr char asterix = '*';
inline constexpr char qmark = '?';
inline constexpr char negation = '!';
inline constexpr char null = '\0';
inline constexpr char LINEFEED = '\r';
// Characters after which ShiftCase starts a new word.
extern const TCharSet Terminators;

// ---- cell-text kind and wide text ----
TTextType TextType(const std::string& s, bool htmlAllowed);
std::string EncodeWideStr(const std::u16string& s);
std::u16string DecodeWideStr(const std::string& s);
int StrPosWide(const std::u16string& sub, const std::u16string& s);
const char16_t* StrPosW(const char16_t* str, const char16_t* sub);
bool IsURL(const std::string& s);
void StripURLProtocol(std::string& s);
bool NameToCell(std::string name, TPoint& cell);

// ---- numbers ----
TAutoType IsType(const std::string& s);
std::string RemoveSeps(std::string s);
std::string StripThousandSep(const char* s);
int CheckLimits(int value, int lowLimit, int highLimit);
inline int Max(int a, int b) {
  return a > b ? a : b;
}
inline int Min(int a, int b) {
  return a < b ? a : b;
}

// ---- line breaks and text encodings ----
void LineFeedsToCSV(std::string& s);
void CSVToLineFeeds(std::string& s);
std::string LfToFile(std::string s);
std::string FileToLf(std::string s, bool multiLine);
void JavaToLineFeeds(std::string& s);
std::string CLFToLF(const std::string& s);
std::string CRToLF(const std::string& s);
std::string GetNextLine(std::string& s, bool multiLine);
int LinesInText(const std::string& s, bool multiLine);
std::string DoubleToSingleChar(char c, const std::string& s);
int SinglePos(char c, const std::string& s, int& pos);
int NumSingleChar(char c, std::string s);
int NumChar(char c, const std::string& s);
void StringToPassword(std::string& s, char passwordChar);
void OemToString(std::string& s);
std::string ShiftCase(const std::string& name);
char LowCase(char c);

// ---- searching and tokens ----
int CharPos(char c, const std::string& s);
int VarCharPos(char c, const std::string& s, int& pos);
int VarPos(const std::string& sub, const std::string& s, int& pos);
int FIPos(const std::string& sub, const std::string& s);
std::string GetToken(std::string& s, const std::string& separator);
char FirstChar(const TCharSet& set, const std::string& s, int& pos);
int ClosingParenthesis(const std::string& s);
std::string StripLogicSpaces(const std::string& s);
// Works on any rectangle of columns and rows with Left, Top, Right and Bottom.
template <class GridRect>
bool IsInGridRect(const GridRect& r, int col, int row) {
  return col >= r.Left && col <= r.Right && row >= r.Top && row <= r.Bottom;
}

// ---- dates ----
bool IsDate(const std::string& s, TDateTime& date);
bool IsDateStr(const std::string& s);
TDateTime StrToShortdateUS(const std::string& s);
TDateTime StrToShortDateEU(const std::string& s);
TDateTime GetNextDate(TDateTime date, std::uint16_t yearStep, std::uint16_t monthStep,
                      std::uint16_t dayStep, TDateTime defaultStep);

// ---- filter expressions ----
bool MatchStrEx(const std::string& expression, const std::string& value, bool caseSensitive);
bool MatchStr(const std::string& pattern, const std::string& value, bool caseSensitive);
bool Matches(const char* pattern, const char* value);
// The wildcard stage of Matches alone ("!", quotes, "*", "?", "\").
bool MatchWildcards(const char* pattern, const char* value);
