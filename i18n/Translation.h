// Quillow's texts in the user's language. Every text is written in Spanish,
// and the Spanish text is its key in the message catalogues: po/<language>.po,
// compiled to <locale folder>/<language>/LC_MESSAGES/quillow.mo. Under the C
// or POSIX locale, a Spanish one, or a language without a catalogue, the
// texts show as written.
//
// Adding a text: write it as tr("...") where it is shown, or N_("...") in a
// constant table that is passed through tr() where it is shown, then add its
// translation to every po/*.po (the catalogue test names what is missing).
#pragma once

#include "i18n/Catalogue.h"

class Translation {
  public:
    // Chooses the language from the environment as every gettext program
    // does (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), finds the catalogues and
    // puts the toolkit's own dialog texts (message and colour dialog buttons,
    // file chooser) into that language. Numbers keep the C locale's decimal
    // point. Make one before the first window or dialog; making another
    // follows the environment again.
    Translation();
};

// `spanish` in the user's language. The result stays valid and unchanged
// until the program ends, so a widget may keep it as its label.
inline const char* tr(const char* spanish) {
    // The empty text's translation would be the catalogue's header.
    return spanish && *spanish ? catalogue::text(spanish) : spanish;
}

// Marks `spanish` for the catalogues without translating it, where the text
// must be a constant (static tables); tr() translates it where it is shown.
constexpr const char* N_(const char* spanish) {
    return spanish;
}
