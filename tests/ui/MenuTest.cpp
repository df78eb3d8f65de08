// The menu bar's items and commands, with the windows really shown on the
// test's X display.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tests/ui/PaletteFixture.h"

namespace {

// A null label ends a submenu, or the whole bar, in the toolkit's flat item array. It maps to a
// placeholder so it still compares as a string.
std::string text(const char* s) {
    return s ? s : "<end>";
}

// Stands in for the palette's process exit. Each status it would exit with is appended here
// instead, so Salir can be checked without ending the test run.
struct ExitRecorder {
    static inline std::vector<int> statuses;
    static void record(int status) { statuses.push_back(status); }
};

class MenuTest : public PaletteTest {
  protected:
    // The bar is the first child of the group that is the main window's first child. The window is
    // shown and flushed so the menu is realised before any test uses it.
    MenuTest()
        : bar(static_cast<Fl_Menu_Bar*>(palette.mainWindow->child(0)->as_group()->child(0))) {
        // The status list is static and shared by every test, so it is emptied for each one.
        ExitRecorder::statuses.clear();
        ControlPalette::exitProcess = ExitRecorder::record;
        palette.mainWindow->show();
        Fl::flush();
    }
    ~MenuTest() override { ControlPalette::exitProcess = savedExit; }

    // Finds an item by its slash-separated label path, shortcut markers included, and runs it as
    // if it were picked from the menu. If the path names no item, a fatal failure is recorded and
    // nothing is picked.
    void choose(const char* path) {
        const Fl_Menu_Item* item = bar->find_item(path);
        ASSERT_NE(item, nullptr) << path;
        bar->picked(item);
        Fl::flush();
    }

    Fl_Menu_Bar* bar;

  private:
    // Initialised with the other members, before the constructor body replaces exitProcess, so it
    // holds the function in force before this test.
    ControlPalette::ExitFunction savedExit = ControlPalette::exitProcess;
};

}  // namespace

TEST_F(MenuTest, ItemsInOrder) {
    struct Row {
        const char* label;
        int flags;
        bool command;
        int shortcut;
        std::intptr_t data = 0;  // a recent scene's index
    };
    // The rows follow the toolkit's flat layout: each submenu's items end with a null-label
    // terminator, and one more terminator ends the bar. The eight invisible recent-scene slots
    // carry their indices 0 to 7 as user data.
    const Row rows[] = {
        {"&Archivo", FL_SUBMENU, false, 0},
        {"&Abrir...", 0, true, FL_CTRL + 'o'},
        {"Escenas &recientes", FL_SUBMENU, false, 0},
        {"Ninguna", FL_MENU_INACTIVE, false, 0},
        {"", FL_MENU_INVISIBLE, true, 0, 0},
        {"", FL_MENU_INVISIBLE, true, 0, 1},
        {"", FL_MENU_INVISIBLE, true, 0, 2},
        {"", FL_MENU_INVISIBLE, true, 0, 3},
        {"", FL_MENU_INVISIBLE, true, 0, 4},
        {"", FL_MENU_INVISIBLE, true, 0, 5},
        {"", FL_MENU_INVISIBLE, true, 0, 6},
        {"", FL_MENU_INVISIBLE, true, 0, 7},
        {nullptr, 0, false, 0},
        {"&Guardar", 0, true, FL_CTRL + 's'},
        {"Guardar &como...", 0, true, FL_CTRL + FL_SHIFT + 's'},
        {"&Exportar imagen...", 0, true, FL_CTRL + 'e'},
        {"Exportar &vídeo...", FL_MENU_DIVIDER, true, FL_CTRL + FL_SHIFT + 'e'},
        {"&Salir", 0, true, FL_CTRL + 'q'},
        {nullptr, 0, false, 0},
        {"&Ver", FL_SUBMENU, false, 0},
        {"Pantalla &completa", 0, true, FL_F + 11},
        {"A&nálisis...", 0, true, 0},
        {"&Paleta de controles...", 0, true, 0},
        {nullptr, 0, false, 0},
        {"Ayuda", FL_SUBMENU, false, 0},
        {"A&cerca de...", 0, true, 0},
        {nullptr, 0, false, 0},
        {nullptr, 0, false, 0},
    };
    const Fl_Menu_Item* items = bar->menu();
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Fl_Menu_Item& item = items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(text(item.text), text(rows[i].label));
        EXPECT_EQ(item.flags, rows[i].flags);
        EXPECT_EQ(item.callback_ != nullptr, rows[i].command);
        // Terminators have no further fields worth comparing.
        if (!item.text) continue;
        EXPECT_EQ(item.shortcut_, rows[i].shortcut);
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(item.user_data_), rows[i].data);
        EXPECT_EQ(item.labelsize_, 13);
        EXPECT_EQ(item.labelcolor_, 56u);
        EXPECT_EQ(item.labeltype_, FL_NORMAL_LABEL);
        EXPECT_EQ(item.labelfont_, FL_HELVETICA);
    }
}

// Each file command, by its shortcut typed into the main window, reaches the
// program behind the palette once.
TEST_F(MenuTest, FileShortcutsAskForTheirCommands) {
    struct Counter : sigslot::has_slots<sigslot::multi_threaded_local> {
        std::vector<std::string> asked;
        void open() { asked.push_back("open"); }
        void save() { asked.push_back("save"); }
        void saveAs() { asked.push_back("saveAs"); }
        void exportImage() { asked.push_back("exportImage"); }
        void exportVideo() { asked.push_back("exportVideo"); }
    } counter;
    palette.openRequested.connect(&counter, &Counter::open);
    palette.saveRequested.connect(&counter, &Counter::save);
    palette.saveAsRequested.connect(&counter, &Counter::saveAs);
    palette.exportImageRequested.connect(&counter, &Counter::exportImage);
    palette.exportVideoRequested.connect(&counter, &Counter::exportVideo);
    // Sets the toolkit's event globals by hand, then dispatches FL_SHORTCUT to the main window.
    // The bar's shortcut matching then sees that key and modifiers, with no text.
    const auto type = [&](int key, int state) {
        Fl::e_keysym = key;
        Fl::e_state = state;
        Fl::e_text = const_cast<char*>("");
        Fl::e_length = 0;
        Fl::handle(FL_SHORTCUT, palette.mainWindow);
    };
    type('o', FL_CTRL);
    type('s', FL_CTRL);
    type('s', FL_CTRL | FL_SHIFT);
    type('e', FL_CTRL);
    type('e', FL_CTRL | FL_SHIFT);
    type('e', 0);  // no shortcut without Ctrl
    EXPECT_EQ(counter.asked,
              (std::vector<std::string>{"open", "save", "saveAs", "exportImage", "exportVideo"}));
    // Besides the connected slots, the fixture's log records nothing for these commands.
    EXPECT_TRUE(log.emissions.empty());
}

TEST_F(MenuTest, PaletteCommandShowsTheSamePaletteAgain) {
    EXPECT_FALSE(palette.paletteWindow->shown());
    choose("&Ver/&Paleta de controles...");
    EXPECT_TRUE(palette.paletteWindow->shown());

    // Closed by the user with a setting changed, it comes back as it was.
    select(palette.planeButton);
    palette.paletteWindow->hide();
    choose("&Ver/&Paleta de controles...");
    EXPECT_TRUE(palette.paletteWindow->shown());
    EXPECT_TRUE(palette.planeButton->value());
    EXPECT_FALSE(palette.sphereButton->value());

    // Chosen while open, it stays open.
    choose("&Ver/&Paleta de controles...");
    EXPECT_TRUE(palette.paletteWindow->shown());
    // The one emission comes from selecting the plane button; showing the palette again sends
    // nothing.
    EXPECT_EQ(log.emissions, (std::vector<Emission>{{"sphereMapping", {0}}}));
}

TEST_F(MenuTest, AboutCommandBuildsTheWindowOnce) {
    EXPECT_EQ(palette.aboutWindow, nullptr);
    choose("Ayuda/A&cerca de...");
    Fl_Window* about = palette.aboutWindow;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->shown());

    about->hide();  // the window system's close control
    choose("Ayuda/A&cerca de...");
    // The same pointer after hiding shows the window was reused, not built again.
    EXPECT_EQ(palette.aboutWindow, about);
    EXPECT_TRUE(about->shown());
    EXPECT_TRUE(log.emissions.empty());
}

TEST_F(MenuTest, QuitEndsTheProcessWithStatusZero) {
    // The palette window is shown first, so quitting happens with both windows open.
    palette.makePaletteWindow()->show();
    choose("&Archivo/&Salir");
    EXPECT_EQ(ExitRecorder::statuses, std::vector<int>{0});
    EXPECT_TRUE(log.emissions.empty());
}

// A key typed into the shown main window, through the toolkit's handling.
void typeInto(Fl_Window* window, int key, int state) {
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    Fl::handle(FL_SHORTCUT, window);
}

// Salir (Ctrl+Q) and the main window's close box end the program only when
// the program behind the palette lets them; Escape never closes it.
TEST_F(MenuTest, QuittingAsksFirstAndEscapeKeepsTheWindow) {
    // Answers queryLeave by clearing the leave flag while stay is true. asked counts every query,
    // so the test can see which actions asked.
    struct Keeper : sigslot::has_slots<sigslot::multi_threaded_local> {
        bool stay = true;
        int asked = 0;
        void query(bool& leave) {
            ++asked;
            if (stay) leave = false;
        }
    } keeper;
    palette.queryLeave.connect(&keeper, &Keeper::query);
    Fl_Window* main = palette.mainWindow;
    main->show();

    typeInto(main, FL_Escape, 0);
    EXPECT_TRUE(main->shown());
    EXPECT_EQ(keeper.asked, 0);

    typeInto(main, 'q', FL_CTRL);
    // Running the window's callback stands for the close box.
    main->do_callback();  // the window manager's close request
    EXPECT_TRUE(ExitRecorder::statuses.empty());
    EXPECT_TRUE(main->shown());
    // Ctrl+Q and the close request asked once each; Escape asked nothing.
    EXPECT_EQ(keeper.asked, 2);

    keeper.stay = false;
    typeInto(main, 'q', FL_CTRL);
    // The recorded exit does not end the process, so the window is still there. The close request
    // that follows, now allowed, hides it.
    EXPECT_EQ(ExitRecorder::statuses, std::vector<int>{0});
    main->do_callback();
    EXPECT_FALSE(main->shown());
}

// F11 shows the main window full screen and back; Escape also leaves it.
// The palette stays shown above it.
TEST_F(MenuTest, FullScreenTogglesAndEscapeLeavesIt) {
    Fl_Window* main = palette.mainWindow;
    main->show();
    palette.makePaletteWindow()->show();
    // The windowed size is kept to check that leaving full screen restores it.
    const int w = main->w(), h = main->h();
    typeInto(main, FL_F + 11, 0);
    // Fl::check lets pending events be handled before the full-screen state is read.
    Fl::check();
    EXPECT_TRUE(main->fullscreen_active());
    EXPECT_TRUE(palette.paletteWindow->shown());
    typeInto(main, FL_F + 11, 0);
    Fl::check();
    EXPECT_FALSE(main->fullscreen_active());
    EXPECT_EQ(main->w(), w);
    EXPECT_EQ(main->h(), h);
    choose("&Ver/Pantalla &completa");
    EXPECT_TRUE(main->fullscreen_active());
    typeInto(main, FL_Escape, 0);
    EXPECT_FALSE(main->fullscreen_active());
    EXPECT_TRUE(main->shown());
}
