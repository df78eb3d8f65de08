// The main window with its menu bar and OpenGL view, the menu commands and
// the About window.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <iterator>
#include <string>

#include "i18n/Translation.h"
#include "render/FltkAdaptor.h"
#include "ui/AnalysisWindow.h"
#include "ui/ControlPalette.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/PaletteColours.h"
#include "ui/ShownName.h"

namespace {

using namespace paletteColours;

// Every item in the table below takes this label size, and makeMainWindow gives the bar the same
// 13.
constexpr uchar menuLabelSize = 13;

// Menu bar, outer group, window.
constexpr int menuBarSteps = 2;

// A childless group used only to show its label (or image).
Fl_Group* labelGroup(int x, int y, int w, int h, const char* text, Fl_Font font, Fl_Fontsize size) {
    auto* g = new Fl_Group(x, y, w, h, text);
    g->labelfont(font);
    g->labelsize(size);
    g->align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    // Ending at once keeps the group childless and makes its parent current again, so the next
    // widgets go to the enclosing window.
    g->end();
    return g;
}

}  // namespace

// The file commands open and save scenes and export the view's picture or
// a video of its growth.
// The recent scenes have a hidden item each until showRecentScenes names
// them; the item's user data is its index.
#define RECENT(k)                                                                           \
    {                                                                                       \
        "", 0, onRecentScene, reinterpret_cast<void*>(std::intptr_t(k)), FL_MENU_INVISIBLE, \
            FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize, black                             \
    }
// FLTK reads this as a flat list: a FL_SUBMENU item is followed by its children and closed by a
// null item, and one more null item ends the table. Labels are the untranslated texts marked with
// N_; only the bar's copy gets translations. Under Escenas recientes the inactive Ninguna comes
// first and the RECENT rows follow in index order, the layout showRecentScenes counts on.
const Fl_Menu_Item ControlPalette::menu[] = {
    {N_("&Archivo"), 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize,
     black},
    {N_("&Abrir..."), FL_CTRL + 'o', onOpen, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    {N_("Escenas &recientes"), 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    {N_("Ninguna"), 0, nullptr, nullptr, FL_MENU_INACTIVE, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    RECENT(0),
    RECENT(1),
    RECENT(2),
    RECENT(3),
    RECENT(4),
    RECENT(5),
    RECENT(6),
    RECENT(7),
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&Guardar"), FL_CTRL + 's', onSave, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    {N_("Guardar &como..."), FL_CTRL + FL_SHIFT + 's', onSaveAs, nullptr, 0, FL_NORMAL_LABEL,
     FL_HELVETICA, menuLabelSize, black},
    {N_("&Exportar imagen..."), FL_CTRL + 'e', onExportImage, nullptr, 0, FL_NORMAL_LABEL,
     FL_HELVETICA, menuLabelSize, black},
    {N_("Exportar &vídeo..."), FL_CTRL + FL_SHIFT + 'e', onExportVideo, nullptr, FL_MENU_DIVIDER,
     FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize, black},
    {N_("&Salir"), FL_CTRL + 'q', onQuit, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize,
     black},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&Ver"), 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize,
     black},
    {N_("Pantalla &completa"), FL_F + 11, onFullScreen, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    {N_("A&nálisis..."), 0, onShowAnalysis, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    {N_("&Paleta de controles..."), 0, onShowPalette, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA,
     menuLabelSize, black},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("Ayuda"), 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize,
     black},
    {N_("A&cerca de..."), 0, onShowAbout, nullptr, 0, FL_NORMAL_LABEL, FL_HELVETICA, menuLabelSize,
     black},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// One pixel wider than its content. On resizing the menu bar keeps its
// height and the OpenGL view takes the rest.
Fl_Window* ControlPalette::makeMainWindow() {
    // Built at most once; every later call returns the same window.
    if (mainWindow) return mainWindow;

    auto* window = new MainWindow(1129, 696, mainTitle);
    // A file dropped on the window is passed on as fileDropped, as the palette window does with
    // its own drops.
    window->drops.dropped = [this](const std::string& path) { fileDropped.emit(path); };
    mainWindow = window;
    mainWindow->user_data(this);
    mainWindow->callback(onMainWindow);

    // The outer group holds the 30-pixel bar and, below it, the view's group with the remaining
    // 696 - 30 = 666 pixels.
    auto* outer = new Fl_Group(0, 0, 1128, 696);
    menuBar = new Fl_Menu_Bar(0, 0, 1128, 30);
    menuBar->box(FL_PLASTIC_UP_BOX);
    menuBar->color(panelGrey);
    menuBar->labelsize(13);
    // The bar's own copy of the table, with the labels in the user's language.
    menuBar->copy(menu);
    // Walks every item of the copy, terminators included; null labels and the empty RECENT labels
    // are skipped and each other label is replaced by its translation, so menu paths looked up
    // later must be built from translated texts too.
    for (int i = 0; i < menuBar->size(); ++i)
        if (const char* label = menuBar->menu()[i].label(); label && *label)
            menuBar->replace(i, tr(label));

    auto* viewGroup = new Fl_Group(0, 30, 1128, 666);
    glView = new FltkAdaptor(0, 30, 1128, 666);
    viewGroup->end();
    // Only the view's group stretches with the outer group, so the bar keeps its 30 pixels of
    // height.
    outer->resizable(viewGroup);
    outer->end();

    mainWindow->end();
    mainWindow->resizable(mainWindow);

    // The palette is made before syncPointCount, which sets the point-count slider from the input
    // that makePaletteWindow creates.
    makePaletteWindow();
    syncPointCount();
    return mainWindow;
}

Fl_Window* ControlPalette::makeAboutWindow() {
    if (aboutWindow) return aboutWindow;

    aboutWindow = new Fl_Window(427, 155, tr("Acerca de Quillow"));
    aboutWindow->box(FL_PLASTIC_UP_BOX);
    aboutWindow->color(panelGrey);
    aboutWindow->user_data(this);

    auto* logo = new Fl_Group(18, 24, 204, 72);
    logo->box(FL_RSHADOW_BOX);
    logo->color(white);
    logo->selection_color(white);
    logo->image(aboutLogo);
    logo->align(FL_ALIGN_INSIDE);
    logo->end();

    labelGroup(234, 72, 174, 18, "Quillow", FL_HELVETICA, 16);
    labelGroup(234, 54, 174, 18, "2026", FL_HELVETICA, 16);
    labelGroup(234, 30, 174, 18, "Quillow 1.0", FL_HELVETICA_BOLD, 16);

    aboutWindow->end();
    aboutWindow->resizable(nullptr);
    return aboutWindow;
}

// FLTK hands a menu item's callback the menu bar, not the item; owner is given menuBarSteps, the
// two steps from the bar through the outer group to the main window, whose user data is this
// palette.
void ControlPalette::onOpen(Fl_Widget* w, void*) {
    owner(w, menuBarSteps).openRequested.emit();
}

void ControlPalette::onSave(Fl_Widget* w, void*) {
    owner(w, menuBarSteps).saveRequested.emit();
}

void ControlPalette::onSaveAs(Fl_Widget* w, void*) {
    owner(w, menuBarSteps).saveAsRequested.emit();
}

void ControlPalette::onExportImage(Fl_Widget* w, void*) {
    owner(w, menuBarSteps).exportImageRequested.emit();
}

void ControlPalette::onExportVideo(Fl_Widget* w, void*) {
    owner(w, menuBarSteps).exportVideoRequested.emit();
}

void ControlPalette::onQuit(Fl_Widget* w, void*) {
    // leave starts true and any listener of queryLeave may set it false; the process ends with
    // code 0 only if none does.
    bool leave = true;
    owner(w, menuBarSteps).queryLeave.emit(leave);
    if (leave) exitProcess(0);
}

void ControlPalette::onMainWindow(Fl_Widget* w, void*) {
    auto* window = static_cast<Fl_Window*>(w);
    ControlPalette& p = *static_cast<ControlPalette*>(window->user_data());
    // FLTK also runs a window's callback when Escape is pressed; here Escape only leaves full
    // screen, or does nothing, and never closes the window. Any other call, such as the close
    // button, asks queryLeave as onQuit does but hides the window instead of ending the process.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
        if (window->fullscreen_active()) p.setFullScreen(false);
        return;
    }
    bool leave = true;
    p.queryLeave.emit(leave);
    if (leave) window->hide();
}

void ControlPalette::onFullScreen(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, menuBarSteps);
    p.setFullScreen(!p.mainWindow->fullscreen_active());
}

void ControlPalette::onRecentScene(Fl_Widget* w, void* index) {
    // The user data is the k given to RECENT(k), turned back from a pointer into an int.
    owner(w, menuBarSteps).openRecentRequested.emit(int(reinterpret_cast<std::intptr_t>(index)));
}

namespace {

// Doubles every '&' so FLTK draws it literally: 'a&b' becomes 'a&&b'; other characters pass
// unchanged and an empty text gives an empty one.
std::string doubledAmpersands(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

}  // namespace

void ControlPalette::showRecentScenes(const std::vector<std::string>& paths) {
    // Searched by the translated path, since makeMainWindow replaced the labels with their
    // translations; if it is not found nothing changes.
    const std::string submenu = std::string(tr("&Archivo")) + "/" + tr("Escenas &recientes");
    const int at = menuBar->find_index(submenu.c_str());
    if (at < 0) return;
    // items[0] is the Ninguna item just after the submenu's own item and items[1 + k] the
    // RECENT(k) row; edits go straight into the bar's copy of the table.
    auto* items = const_cast<Fl_Menu_Item*>(menuBar->menu()) + at + 1;
    if (paths.empty())
        items[0].show();
    else
        items[0].hide();
    // Runs over every label slot: a slot with no path has its item hidden, and paths past the slot
    // count are left out. With three paths, rows 0 to 2 are labelled and shown and the rest
    // hidden.
    for (std::size_t k = 0; k < std::size(recentLabels_); ++k) {
        Fl_Menu_Item& item = items[1 + k];
        if (k >= paths.size()) {
            item.hide();
            continue;
        }
        const std::string& path = paths[k];
        // Splits at the last '/' or '\': 'dir/sub/leaf' gives name 'leaf' and folder 'dir/sub';
        // with no separator the whole path is the name and the folder is empty.
        const std::size_t slash = path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
        // The label is drawn as it stands, so '&' is doubled: a single one
        // would underline the next letter.
        std::string& label = recentLabels_[k];
        // The leading '&' makes the number the item's shortcut letter: for k = 0 the label reads
        // '&1 leaf   (dir/sub)'.
        label = '&';
        label += std::to_string(k + 1);
        label += ' ';
        label += doubledAmpersands(ShownName::of(name));
        label += "   (";
        label += doubledAmpersands(ShownName::of(folder));
        label += ')';
        // The item keeps only a pointer to the text, so the text lives in the member recentLabels_
        // rather than in a local string.
        item.label(label.c_str());
        item.show();
    }
}

void ControlPalette::setFullScreen(bool on) {
    // Returns early when the window is already in the asked state, so neither window is touched.
    if (on == bool(mainWindow->fullscreen_active())) return;
    if (on)
        mainWindow->fullscreen();
    else
        mainWindow->fullscreen_off();
    // Shown again, the palette is raised over the main window.
    if (paletteWindow && paletteWindow->shown()) paletteWindow->show();
}

void ControlPalette::onShowPalette(Fl_Widget* w, void*) {
    // makePaletteWindow returns the existing palette if there is one; show() then maps or raises
    // it.
    owner(w, menuBarSteps).makePaletteWindow()->show();
}

void ControlPalette::onShowAbout(Fl_Widget* w, void*) {
    owner(w, menuBarSteps).makeAboutWindow()->show();
}

// Made once, so inPlay is shown only at creation; onShowAnalysis sets the angle again on every
// opening. A chosen angle is sent as divergence and also relabels the sixteen spiral buttons.
AnalysisWindow* ControlPalette::makeAnalysisWindow(double inPlay) {
    if (analysisWindow) return analysisWindow;
    analysisWindow = new AnalysisWindow;
    analysisWindow->showAngle(inPlay);
    analysisWindow->angleChosen = [this](double degrees) {
        divergence.emit(degrees);
        showSpiralSteps(degrees);
    };
    analysisWindow->exportChosen = [this] { exportChartRequested.emit(); };
    return analysisWindow;
}

void ControlPalette::onShowAnalysis(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, menuBarSteps);
    // Stays 0 if no listener of queryDivergence fills it in.
    double degrees = 0.0;
    p.queryDivergence.emit(degrees);
    AnalysisWindow* window = p.makeAnalysisWindow(degrees);
    window->showAngle(degrees);
    window->show();
}
