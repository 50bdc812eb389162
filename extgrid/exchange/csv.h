#pragma once
// Delimited text as the grid reads it: the delimiter guessed from the first two lines, and the
// fields of one line with their quoting and line-break encodings. No grid involved.
#include <string>
#include <vector>

// The candidates, in the order in which a tie is decided.
inline constexpr char CSVSeparators[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};

// The delimiter of a file whose first lines are line1 and (when there is one) line2; '\0' when no
// candidate occurs at all, so that every line is one field.
char DetectCSVDelimiter(const std::string& line1, const std::string* line2);

// The fields of one line, each decoded (quotes, doubled quotes, encoded line breaks). The text
// after the last delimiter is a field only when it is not empty.
void SplitCSVLine(const std::string& line, char delimiter, bool javaCSV,
                  std::vector<std::string>& fields);
