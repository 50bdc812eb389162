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
