#pragma once
// What the desktop's locale may and may not change, set once when the application object is made:
// Qt's own dialogs and buttons speak Polish, as the program's windows do, and the C library reads
// and writes numbers in the C notation whatever the desktop's locale.
#include <string>

// Right after the application object is made (which sets the C library's locale from the
// environment): the C notation for the C library's numbers, a guard behind the program's own
// conversions, which depend on no locale; then Qt's Polish translations.
void PrepareApplicationLanguage();

// Loads Qt's Polish translations from dir (empty: Qt's own translations folder); false, and Qt
// stays English, when they are not there. Loading twice loads once.
bool LoadQtPolishTranslations(const std::string& dir = "");
// Qt's English again (tests).
void UnloadQtPolishTranslations();
