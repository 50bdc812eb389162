#pragma once
// Data files' text in the controls that show and edit it (a grid's cells, an edit, a memo marked
// by ShowAsDataText). Inside the program such text is Windows-1250 in which the 29 letters 852
// lacks stand for 852's frame and shade characters (platform/datacodepage.h); a data control shows
// those bytes as the frames they are and takes a typed frame back to its byte. What the user
// types or pastes there is checked as it comes: a character 852 lacks is refused before it is in
// the control, so no save or send can carry it as another. The program's own texts (labels,
// titles, boxes) keep the plain conversion of platform/codepage.h.
#include <QString>
#include <string>

class QWidget;

// Marks the control as showing data files' text; a grid's fixed cells stay its titles.
void ShowAsDataText(QWidget* control);
// Whether the widget is a marked control or inside one (a grid's cell editor).
bool ShowsDataText(const QWidget* widget);
// Whether what comes into the widget goes to a data file or a register: a marked control, or a
// grid or its cell editor (every grid's cells are data).
bool TakesDataInput(const QWidget* widget);
// Marks the control as one that holds wide (Unicode) text of its own, no data file's: a grid's
// wide-string editor takes every character.
void TakeWideText(QWidget* control);
// Checks text about to come into the field by any way (typed, pasted by key or menu, dropped,
// the middle button, an input method): true when the field takes data and the text holds a
// character 852 lacks. Then nothing of the text may go in; the refusal beeps and a notice at the
// field names the character, taking no key, so the keys typed after it reach the field.
bool RefuseDataInput(QWidget* field, const QString& incoming);
// The same question, untold: a drag passing over the field.
bool LacksDataInput(const QWidget* field, const QString& incoming);
// Makes sure every data field's input is checked; the marked controls and the grids call it.
void CheckDataInput();

// Data text to what a data control shows, and back; a character 852 lacks that reaches the way
// back (never by the user: refused on entry) becomes '?', never a frame.
QString DataTextToQ(const std::string& cp1250);
std::string DataTextFromQ(const QString& shown);

// The conversion of the widget: data text in a marked control, the program's text elsewhere.
QString ShownText(const QWidget* widget, const std::string& cp1250);
std::string TextShown(const QWidget* widget, const QString& shown);

// The first character of typed or pasted text that the data files' code page lacks, shown for a
// box ("„€”", or its code when Windows-1250 cannot show it); a frame character is 852's own.
std::string FirstLackingInData(const QString& typed);
// The same character as itself (a surrogate pair whole); empty when there is none.
QString FirstLackingCharInData(const QString& typed);
// The notice of a refused character: the character itself and its code.
QString RefusalNotice(const QString& character);
// Shows the notice of refused input at the field: a tip that takes no key, one at a time.
void ShowInputNotice(QWidget* field, const QString& text);
