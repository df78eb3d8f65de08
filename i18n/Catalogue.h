// The message catalogues behind Translation, chosen at build time: gettext
// (GettextCatalogue.cpp) where the C library or libintl offers it, the texts
// unchanged (IdentityCatalogue.cpp) where it does not.
#pragma once

namespace catalogue {

// Takes the language from the environment and opens Quillow's catalogues.
void open();

// `msgid` in the language that open() chose, or `msgid` itself where there
// is no translation. The result stays valid until the program ends.
const char* text(const char* msgid);

}  // namespace catalogue
