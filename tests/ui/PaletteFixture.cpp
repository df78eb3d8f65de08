/*
 * Searches a widget tree depth first for the first widget whose label matches, entering each child
 * group before later siblings; returns nullptr if none.
 */
#include "tests/ui/PaletteFixture.h"

#include <FL/Fl_Group.H>

Fl_Widget* findByLabel(Fl_Group* group, const std::string& label) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* w = group->child(i);
        if (w->label() && label == w->label()) return w;
        if (Fl_Group* g = w->as_group())
            if (Fl_Widget* found = findByLabel(g, label)) return found;
    }
    return nullptr;
}
