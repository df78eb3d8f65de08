#include "ui/FileDialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>

#include "i18n/Translation.h"
#include "ui/TypedName.h"

namespace {

template <class Widget>
Widget* findIn(Fl_Group* group) {
    for (int i = 0; group && i < group->children(); ++i) {
        Fl_Widget* w = group->child(i);
        if (auto* found = dynamic_cast<Widget*>(w)) return found;
        if (Widget* found = findIn<Widget>(w->as_group())) return found;
    }
    return nullptr;
}

// The toolkit's own chooser, where no desktop chooser can be loaded, reworks
// its name field on every key: it completes names (typing "saved" beside
// "saved.quillow" and "saved.orig.quillow" left "saved." in it), changes
// folder on each '/' and rewrites the text as a path, so typed paths came out
// scrambled. Here the field only takes keys; the text becomes a path once,
// when the user presses Return or OK: relative to the folder shown, a path
// typed after that folder ("//") from the root, "~/" from home.
class ToolkitChooserTyping {
  public:
    ToolkitChooserTyping() { Fl::add_timeout(0.0, onShown, this); }
    ~ToolkitChooserTyping() { Fl::remove_timeout(onShown, this); }
    ToolkitChooserTyping(const ToolkitChooserTyping&) = delete;
    ToolkitChooserTyping& operator=(const ToolkitChooserTyping&) = delete;

  private:
    // Runs in the chooser's own event loop, once its window is shown.
    static void onShown(void* data) {
        auto& self = *static_cast<ToolkitChooserTyping*>(data);
        Fl_Window* window = Fl::first_window();
        self.field_ = window ? findIn<Fl_File_Input>(window) : nullptr;
        Fl_Return_Button* ok = window ? findIn<Fl_Return_Button>(window) : nullptr;
        if (!self.field_ || !ok) return;  // the desktop's chooser is showing
        self.chooser_ = static_cast<Fl_File_Chooser*>(window->user_data());
        self.fieldCallback_ = self.field_->callback();
        self.okCallback_ = ok->callback();
        self.field_->when(FL_WHEN_ENTER_KEY_ALWAYS);
        self.field_->callback(onCommit, &self);
        ok->callback(onCommit, &self);
        ok->activate();
        // Only the file's own name is selected: typing replaces it and the
        // folder stays.
        const std::string text = self.field_->value() ? self.field_->value() : "";
        const std::string name = TypedName::nameOf(text);
        self.field_->position(self.field_->size(), int(text.size() - name.size()));
    }

    static void onCommit(Fl_Widget* w, void* data) {
        auto& self = *static_cast<ToolkitChooserTyping*>(data);
        const char* typed = self.field_->value();
        if (typed && *typed) {
            char home[FL_PATH_MAX];
            fl_filename_expand(home, sizeof home, "~/");
            const char* folder = self.chooser_->directory();
            const std::string path = TypedName::resolve(typed, folder ? folder : "", home);
            if (path != typed) self.field_->value(path.c_str());
        }
        Fl_Callback* original = w == self.field_ ? self.fieldCallback_ : self.okCallback_;
        original(w, nullptr);  // the chooser's callbacks find it through the window
    }

    Fl_File_Input* field_ = nullptr;
    Fl_File_Chooser* chooser_ = nullptr;
    Fl_Callback* fieldCallback_ = nullptr;
    Fl_Callback* okCallback_ = nullptr;
};

}  // namespace

FileDialogs::ChooseFile FileDialogs::chooseFile =
    [](const char* title, const char* filter, Purpose purpose, const std::string& folder,
       const std::string& name) -> std::optional<std::string> {
    Fl_Native_File_Chooser chooser(purpose == Purpose::Save
                                       ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                       : Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title);
    chooser.filter(filter);
    // Replacing is asked by the caller, once the extension is known.
    chooser.options(purpose == Purpose::Save ? Fl_Native_File_Chooser::NEW_FOLDER
                                             : Fl_Native_File_Chooser::NO_OPTIONS);
    if (!folder.empty()) chooser.directory(folder.c_str());
    // A whole path: each chooser takes what it needs from it.
    const std::string preset = TypedName::join(folder, name);
    if (!name.empty()) chooser.preset_file(preset.c_str());
    const ToolkitChooserTyping typing;
    if (chooser.show() != 0) return std::nullopt;
    const char* chosen = chooser.filename();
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

// Escape and the window's close box answer "Cancelar"; Return "Guardar".
FileDialogs::AskSave FileDialogs::askSave = [](const std::string& question) {
    fl_message_title("Quillow");
    switch (fl_choice("%s", tr("Cancelar"), tr("Guardar"), tr("No guardar"), question.c_str())) {
        case 1:
            return Answer::Save;
        case 2:
            return Answer::Discard;
        default:
            return Answer::Cancel;
    }
};
