#pragma once
// The data files' code page (852) and the program's text (Windows-1250): one conversion for every
// letter both have, both ways, and the few letters of the program's text 852 cannot hold.
#include <string>
#include <string_view>

// Each byte has its own partner, so a text converted one way and back is the text it was; a
// letter 852 lacks (Cp1250In852 false) goes to one of the box-drawing bytes 1250 lacks.
unsigned char Cp1250To852(unsigned char cp1250);
unsigned char Cp852To1250(unsigned char cp852);
std::string Cp1250To852(std::string_view cp1250);
std::string Cp852To1250(std::string_view cp852);
// Whether 852 holds the letter of this Windows-1250 byte.
bool Cp1250In852(unsigned char cp1250);
// Whether 852 holds this character; Unicode.
bool UnicodeIn852(char32_t c);
// The first character of the Unicode text that 852 lacks, shown for a box: the letter itself in
// quotes when Windows-1250 can show it, else its code (U+0416); empty when there is none.
std::string FirstLacking852(std::u16string_view text);
// The same for Windows-1250 text.
std::string FirstLacking852(std::string_view cp1250);
