// Builds without gettext show every text as written.
#include "i18n/Catalogue.h"

void catalogue::open() {}

const char* catalogue::text(const char* msgid) {
    return msgid;
}
