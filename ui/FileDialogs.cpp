#include "ui/FileDialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <unistd.h>

#include <climits>

#include "i18n/Translation.h"

namespace {

Fl_File_Input* nameField(Fl_Group* group) {
    for (int i = 0; group && i < group->children(); ++i) {
        Fl_Widget* w = group->child(i);
        if (auto* field = dynamic_cast<Fl_File_Input*>(w)) return field;
        if (Fl_File_Input* field = nameField(w->as_group())) return field;
    }
    return nullptr;
}

// The chooser's name field holds the whole path, all of it selected, and
// this toolkit's chooser turns a relative name into a path on every key but
// leaves the cursor at the start, so a name typed over the selection came
// out scrambled. Only the file's own name is selected instead: typing
// replaces it and the folder stays.
void selectFileName(Fl_Window* chooserWindow) {
    Fl_File_Input* field = nameField(chooserWindow);
    if (!field) return;
    const std::string text = field->value() ? field->value() : "";
    const std::size_t slash = text.rfind('/');
    const int nameStart = slash == std::string::npos ? 0 : int(slash + 1);
    field->position(field->size(), nameStart);
}

std::string workingFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) + "/" : std::string("./");
}

}  // namespace

FileDialogs::ChooseFile FileDialogs::chooseFile = [](const char* title, const char* filter,
                                                     const std::string& start) {
    const std::string first =
        start.empty() ? workingFolder() : (start[0] == '/' ? start : workingFolder() + start);
    Fl_File_Chooser chooser(first.c_str(), filter, Fl_File_Chooser::CREATE, title);
    chooser.ok_label(tr("Aceptar"));
    chooser.show();
    selectFileName(Fl::first_window());
    while (chooser.shown()) Fl::wait();
    const char* chosen = chooser.value();
    return chosen && *chosen ? std::optional<std::string>(chosen) : std::nullopt;
};

FileDialogs::Confirm FileDialogs::confirm = [](const std::string& question) {
    fl_message_title("Quillow");
    return fl_choice("%s", tr("Cancelar"), tr("Reemplazar"), nullptr, question.c_str()) == 1;
};

FileDialogs::Tell FileDialogs::tell = [](const std::string& message) {
    fl_message_title("Quillow");
    fl_alert("%s", message.c_str());
};
