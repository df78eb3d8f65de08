// The file menu's work in the running program: a scene saved and opened in
// a fresh program gives back the palette, the model and the picture; bad
// files are told and change nothing; names get their extension and a file
// is replaced only when the user says so; the exported PNG is the frame.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/StaticObjects.h"
#include "i18n/Translation.h"
#include "scene/SceneFile.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FailingRename.h"
#include "tests/support/PngImage.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/PaletteFixture.h"
#include "ui/FileDialogs.h"
#if QUILLOW_VIDEO
#include "tests/support/DecodedVideo.h"
#endif

namespace {

namespace fs = std::filesystem;

// The view's back buffer at the end of the frame `countdown` frames on.
struct FrameGrab : sigslot::has_slots<sigslot::multi_threaded_local> {
    FltkAdaptor* view = nullptr;
    int countdown = -1;
    std::vector<unsigned char> rgb;  // rows top to bottom

    void onFrame() {
        if (countdown < 0 || countdown-- > 0) return;
        const int w = view->w(), h = view->h();
        std::vector<unsigned char> rows(std::size_t(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        rgb.clear();
        for (int y = h - 1; y >= 0; --y)
            rgb.insert(rgb.end(), rows.begin() + std::ptrdiff_t(y) * w * 3,
                       rows.begin() + std::ptrdiff_t(y + 1) * w * 3);
    }
};

// Everything the palette shows, one readable line per widget, but for the
// two size sliders (compared by the pixels they give).
std::vector<std::string> widgets(const ControlPalette& p) {
    std::vector<std::string> out;
    const auto line = [&](const char* name, const Fl_Widget* w, double value) {
        std::ostringstream s;
        s.precision(17);
        s << name << " value=" << value << " active=" << w->active() << " colour=" << w->color();
        out.push_back(s.str());
    };
#define VALUE(w) line(#w, p.w, p.w->value())
    VALUE(pointCountInput);
    VALUE(pointCountSlider);
    VALUE(planeButton);
    VALUE(sphereButton);
    VALUE(densityUniformButton);
    VALUE(densityNaturalButton);
    VALUE(slowCentralGrowthButton);
    VALUE(adaptiveSpiralsButton);
    VALUE(fixedSpiralsButton);
    VALUE(showLinesButton);
    VALUE(showPolygonsButton);
    VALUE(showPointsButton);
    VALUE(spiralTargetLinesButton);
    VALUE(spiralTargetPolygonsButton);
    for (const Fl_Light_Button* b : p.spiralButtons) line(b->label(), b, b->value());
    VALUE(pointColourButton);
    VALUE(pointFlowOffsetSlider);
    VALUE(pointColourFlowButton);
    VALUE(lineMarkerColourButton);
    VALUE(lineColourButton);
    VALUE(lineColourFlowButton);
    VALUE(lineFlowOffsetSlider);
    VALUE(flatLineShadingButton);
    VALUE(periodInitialInput);
    VALUE(periodStepInput);
    VALUE(periodOriginInput);
    VALUE(overlayButton);
    VALUE(speedSlider);
    VALUE(polygonWhiteButton);
    VALUE(polygonMarkerColourButton);
    VALUE(polygonColourButton);
    VALUE(polygonFlowOffsetSlider);
    VALUE(polygonColourFlowButton);
    VALUE(flatPolygonShadingButton);
    VALUE(backgroundColourButton);
#undef VALUE
    line("fixedSpiralsGroup", p.fixedSpiralsGroup, 0);
    line("lightingIndicator", p.lightingIndicator, 0);
    return out;
}

// The model's side: what a scene keeps, plus the values the surface turned
// the sliders into.
struct ModelState {
    Scene scene;
    int pointSize, lineWidth, requestedCount;
    double period;
    bool operator==(const ModelState&) const = default;
};

ModelState model(Quillow& q) {
    return {q.sceneFiles.currentScene(), q.surface.pointSize, q.surface.lineWidth,
            q.surface.requestedCount, q.surface.period};
}

// The user's answers to the file dialogs, and what they were shown.
struct Answers {
    static inline std::optional<std::string> file;
    static inline bool replace = false;
    static inline std::vector<std::string> asked, told;
    static inline std::string folder, name;  // where the last chooser started

    static std::optional<std::string> choose(const char* title, const char*, FileDialogs::Purpose,
                                             const std::string& startFolder,
                                             const std::string& startName) {
        asked.push_back(title);
        folder = startFolder;
        name = startName;
        return file;
    }
    static bool confirm(const std::string& q) {
        asked.push_back(q);
        return replace;
    }
    static void tell(const std::string& m) {
        told.push_back(m);
        if (dropping) toldWhileDropping = true;
    }
    // Set while a drop's paste is being handled.
    static inline bool dropping = false, toldWhileDropping = false;
    static inline FileDialogs::Answer saveAnswer = FileDialogs::Answer::Cancel;
    static FileDialogs::Answer askSave(const std::string& q) {
        asked.push_back(q);
        return saveAnswer;
    }
};

class SceneFilesTest : public ::testing::Test {
  protected:
    const TempFolder temp{"quillow-scenes"};
    const fs::path& dir = temp.path();

    SceneFilesTest() {
        // The recent scenes are kept in a configuration folder of the test's.
        if (const char* config = std::getenv("XDG_CONFIG_HOME")) savedConfig = config;
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ControlPalette::chooseColour = ScriptedChooser::choose;
        FileDialogs::chooseFile = Answers::choose;
        FileDialogs::confirm = Answers::confirm;
        FileDialogs::tell = Answers::tell;
        FileDialogs::askSave = Answers::askSave;
        Answers::asked.clear();
        Answers::told.clear();
        Answers::toldWhileDropping = false;
    }
    ~SceneFilesTest() override {
        if (savedConfig)
            setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        ControlPalette::chooseColour = savedColour;
        FileDialogs::chooseFile = savedChoose;
        FileDialogs::confirm = savedConfirm;
        FileDialogs::tell = savedTell;
        FileDialogs::askSave = savedAskSave;
    }

    // A shown program that has drawn its first frames.
    std::unique_ptr<ProgramDriver> start() {
        auto driver = std::make_unique<ProgramDriver>();
        driver->show();
        EXPECT_TRUE(driver->runFrames(3));
        return driver;
    }

    static void colourAnswer(unsigned char r, unsigned char g, unsigned char b) {
        ScriptedChooser::accept = true;
        ScriptedChooser::answer[0] = r, ScriptedChooser::answer[1] = g;
        ScriptedChooser::answer[2] = b;
    }

    std::string file(const std::string& name) const { return (dir / name).string(); }

  private:
    std::optional<std::string> savedConfig;
    ControlPalette::ColourChooser savedColour = ControlPalette::chooseColour;
    FileDialogs::ChooseFile savedChoose = FileDialogs::chooseFile;
    FileDialogs::Confirm savedConfirm = FileDialogs::confirm;
    FileDialogs::Tell savedTell = FileDialogs::tell;
    FileDialogs::AskSave savedAskSave = FileDialogs::askSave;
};

// Grabs the view's frame `framesOn` frames from now (0: the next frame).
std::vector<unsigned char> frameOf(ProgramDriver& driver, int framesOn = 0) {
    Quillow& q = driver.program();
    FrameGrab grab;
    grab.view = q.glView;
    grab.countdown = framesOn;
    q.glView->drawFrame.connect(&grab, &FrameGrab::onFrame);
    EXPECT_TRUE(driver.runFrames(framesOn + 1));
    return grab.rgb;
}

// A scene as an older 1.x program wrote it: without the view's state.
std::string olderText(Scene scene) {
    scene.growth.reset();
    scene.currentPeriod.reset();
    std::string text = SceneFile::text(scene);
    const std::string version = "\"version\": \"1.2\"";
    const std::size_t at = text.find(version);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, version.size(), "\"version\": \"1.0\"");
    return text;
}

// A program just built holds the default scene: the surface's fields, the
// palette's fields, the clear pass's colour, the overlay and the start-up
// view all agree with Scene{}, so none of them can drift from the others.
// Nothing is drawn yet, so the period has not drifted from "Inicial".
TEST_F(SceneFilesTest, FreshProgramReadsBackAsTheDefaultScene) {
    ProgramDriver driver;
    Scene fresh = driver.program().sceneFiles.currentScene();
    EXPECT_EQ(fresh.currentPeriod, Scene{}.period);
    EXPECT_TRUE(fresh.growth);  // the start-up growth, whatever it reached
    fresh.growth.reset();
    fresh.currentPeriod.reset();
    EXPECT_TRUE(fresh == Scene{}) << SceneFile::text(fresh);
}

// Every setting away from its start-up value through the palette's widgets
// (and the camera by the mouse), saved while it grows and drifts; a fresh
// program opens the file and its first frame is the frame the saving program
// drew next: same ring, same colours. The same settings as a 1.0 file are
// regrown from nothing, as "Reiniciar" regrows them.
TEST_F(SceneFilesTest, SavedSceneOpensAsItWasInAFreshProgram) {
    std::vector<std::string> widgetsBefore;
    double pointSlider = 0, lineSlider = 0;
    ModelState before;
    std::vector<unsigned char> nextFrame, regrownFrame;
    const std::string path = file("round.quillow"), older = file("older.quillow");
    {
        auto driver = start();
        Quillow& q = driver->program();
        ControlPalette& p = q.palette;
        set(p.pointCountInput, 1597);
        select(p.planeButton);
        select(p.densityNaturalButton);
        select(p.fixedSpiralsButton);
        set(p.spiralButtons[7], 0);  // lines without 34
        set(p.spiralButtons[4], 1);  // and with 8
        select(p.spiralTargetPolygonsButton);
        set(p.spiralButtons[6], 1);  // polygons of 21
        select(p.spiralTargetLinesButton);
        set(p.showPolygonsButton, 0);
        colourAnswer(10, 200, 30);
        select(p.pointColourButton);
        select(p.pointColourFlowButton);
        set(p.pointFlowOffsetSlider, 0.3);
        set(p.pointSizeSlider, 0.02);
        colourAnswer(200, 20, 90);
        select(p.lineColourButton);
        select(p.lineColourFlowButton);
        set(p.lineFlowOffsetSlider, 0.8);
        select(p.lineMarkerColourButton);
        set(p.lineWidthSlider, 0.012);
        set(p.flatLineShadingButton, 1);
        set(p.polygonFlowOffsetSlider, 0.4);
        colourAnswer(250, 240, 10);
        select(p.polygonColourButton);
        set(p.flatPolygonShadingButton, 1);
        set(p.periodInitialInput, 0.5);
        set(p.periodStepInput, 0.00002);
        set(p.periodOriginInput, 0.25);
        set(p.overlayButton, 1);
        set(p.speedSlider, 0.7);
        colourAnswer(20, 40, 60);
        press(p.backgroundColourButton);
        press(p.lightingButton);
        // Orbit and zoom: both stop at once when their button is released.
        driver->mouse(1, true, 500, 300);
        for (int i = 1; i <= 10; ++i) {
            driver->mouse(0, false, 500 + 8 * i, 300 - 12 * i);
            ASSERT_TRUE(driver->runFrames(1));
        }
        driver->mouse(1, false, 580, 180);
        driver->mouse(3, true, 500, 300);
        for (int i = 1; i <= 5; ++i) {
            driver->mouse(0, false, 500, 300 + 6 * i);
            ASSERT_TRUE(driver->runFrames(1));
        }
        driver->mouse(3, false, 500, 330);
        ASSERT_TRUE(driver->runFrames(3));

        ASSERT_EQ(q.sceneFiles.saveFile(path), "");
        widgetsBefore = widgets(p);
        pointSlider = p.pointSizeSlider->value();
        lineSlider = p.lineWidthSlider->value();
        before = model(q);
        EXPECT_FALSE(before.scene == Scene{});
        ASSERT_TRUE(before.scene.growth);
        EXPECT_GT(before.scene.growth->livePoints, 100);  // grown, still filling
        EXPECT_LT(before.scene.growth->livePoints, 1597);
        nextFrame = frameOf(*driver);

        std::ofstream(older) << olderText(before.scene);
        press(findByLabel(p.paletteScroll, "Reiniciar"));
        press(p.resetButton);
        regrownFrame = frameOf(*driver, 39);
    }
    {
        auto driver = start();
        Quillow& q = driver->program();
        ASSERT_EQ(q.sceneFiles.openFile(path), "");
        EXPECT_EQ(q.sceneFiles.path(), path);
        EXPECT_EQ(widgets(q.palette), widgetsBefore);
        // A slider position gives whole pixels: the opened slider gives the same.
        EXPECT_NEAR(q.palette.pointSizeSlider->value(), pointSlider, 0.005);
        EXPECT_NEAR(q.palette.lineWidthSlider->value(), lineSlider, 0.005);
        EXPECT_EQ(q.surface.points.growth(), before.scene.growth);
        EXPECT_EQ(q.surface.period, before.scene.currentPeriod);
        const std::vector<unsigned char> first = frameOf(*driver);
        ASSERT_EQ(first.size(), nextFrame.size());
        EXPECT_TRUE(first == nextFrame);
        // The rest of the model (the sizes are set at the first frame), with
        // the growth and drift of that frame left out.
        ModelState after = model(q);
        after.scene.growth = before.scene.growth;
        after.scene.currentPeriod = before.scene.currentPeriod;
        after.period = before.period;
        EXPECT_TRUE(after == before)
            << SceneFile::text(after.scene) << SceneFile::text(before.scene) << after.pointSize
            << " " << before.pointSize;
    }
    {
        auto driver = start();
        Quillow& q = driver->program();
        ASSERT_EQ(q.sceneFiles.openFile(older), "");
        EXPECT_EQ(widgets(q.palette), widgetsBefore);
        EXPECT_EQ(q.surface.points.size(), 0);  // regrown from nothing
        EXPECT_EQ(q.surface.period, 0.5);       // from "Inicial"
        const std::vector<unsigned char> regrown = frameOf(*driver, 39);
        ASSERT_EQ(regrown.size(), regrownFrame.size());
        EXPECT_TRUE(regrown == regrownFrame);
    }
}

// Growth stopped (speed 0, the natural way to keep a view) after minutes of
// drift, and the drift stopped too: the frame shown when saving is the first
// frame after opening, full ring, many colour rings and all.
TEST_F(SceneFilesTest, FrozenSceneAfterLongDriftOpensAsTheViewWhenSaved) {
    const std::string path = file("frozen.quillow");
    std::vector<unsigned char> shownWhenSaved;
    double driftedPeriod = 0;
    {
        auto driver = start();
        Quillow& q = driver->program();
        ControlPalette& p = q.palette;
        set(p.speedSlider, 0.6);
        set(p.periodStepInput, 0.0005);
        // Three minutes at 60 frames a second, without drawing them.
        q.surface.prepareFrame(3 * 60 * 60);
        ASSERT_EQ(q.surface.points.size(), q.surface.points.count());
        set(p.speedSlider, 0.0);
        press(p.stopButton);
        driftedPeriod = q.surface.period;
        ASSERT_GT(driftedPeriod, 5.0);
        shownWhenSaved = frameOf(*driver, 1);
        ASSERT_EQ(q.sceneFiles.saveFile(path), "");
    }
    auto driver = start();
    Quillow& q = driver->program();
    ASSERT_EQ(q.sceneFiles.openFile(path), "");
    const std::vector<unsigned char> first = frameOf(*driver);
    EXPECT_EQ(q.surface.points.size(), q.surface.points.count());
    EXPECT_EQ(q.surface.period, driftedPeriod);
    ASSERT_EQ(first.size(), shownWhenSaved.size());
    EXPECT_TRUE(first == shownWhenSaved);
    // Nothing moves on at speed 0 with the drift stopped.
    EXPECT_TRUE(frameOf(*driver, 5) == shownWhenSaved);
}

// The program's language as the user's environment sets it.
class Language {
  public:
    explicit Language(const char* lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
        const Translation language;
    }
    ~Language() {
        unsetenv("LANG");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        const Translation language;
    }

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Each kind of bad file, and anything that is not a regular file, is told in
// a dialog within a second, in one language: the headline and the reason,
// with the file's name and the failing value in it. The program, its widgets,
// its picture and the open file's name stay as they were.
TEST_F(SceneFilesTest, BadFilesAreToldInTheUsersLanguageAndChangeNothing) {
    auto driver = start();
    Quillow& q = driver->program();
    Scene opened;
    opened.pointCount = 777;
    opened.sphere = false;
    opened.centre = {0.2, 0.1, 0.0};
    opened.growthSpeed = 0.0;  // a still picture to compare
    opened.periodStep = 0.0;
    SceneFile::write(file("good.quillow"), opened);
    Answers::file = file("good.quillow");
    q.sceneFiles.open();
    ASSERT_TRUE(Answers::told.empty());
    ASSERT_TRUE(driver->runFrames(5));
    const std::vector<unsigned char> picture = frameOf(*driver);

    const std::string head = R"({"format": "quillow-scene", "version": "1.0", )";
    const std::pair<const char*, std::string> contents[] = {
        {"text.quillow", "hello"},
        {"format.quillow", R"({"format": "other", "version": "1.0"})"},
        {"newer.quillow", R"({"format": "quillow-scene", "version": "3.1"})"},
        {"type.quillow", head + R"("drawing": {"lighting": "on"}})"},
        {"range.quillow", head + R"("pattern": {"points": 100000}})"},
        {"picture.quillow", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[[[[", 20)},
        {"empty.quillow", ""},
    };
    for (const auto& [name, bytes] : contents) std::ofstream(file(name)) << bytes;
    ASSERT_EQ(mkfifo(file("fifo.quillow").c_str(), 0600), 0);
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = file("socket.quillow");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_directory(file("folder.quillow"));
    const struct {
        std::string path, spanish, english;
    } cases[] = {
        {file("text.quillow"), "no es un archivo JSON (error de sintaxis en el byte 1)",
         "not a JSON file (syntax error at byte 1)"},
        {file("format.quillow"),
         "no es una escena de Quillow (su formato es \"other\", no \"quillow-scene\")",
         "not a Quillow scene (its format is \"other\", not \"quillow-scene\")"},
        {file("newer.quillow"),
         "creada por un Quillow más reciente (versión de escena 3.1; este programa lee la "
         "versión 1.x)",
         "made by a newer Quillow (scene version 3.1; this program reads version 1.x)"},
        {file("type.quillow"), "drawing.lighting debe ser true o false, no \"on\"",
         "drawing.lighting must be true or false, not \"on\""},
        {file("range.quillow"), "pattern.points vale 100000, fuera del intervalo de 50 a 99999",
         "pattern.points is 100000, outside 50 to 99999"},
        {file("picture.quillow"), "no es un archivo JSON", "not a JSON file"},
        {file("empty.quillow"), "vacío", "empty"},
        {file("fifo.quillow"), "es una tubería con nombre (FIFO), no un archivo",
         "it is a named pipe (FIFO), not a file"},
        {socketPath, "es un socket, no un archivo", "it is a socket, not a file"},
        {"/dev/zero", "es un dispositivo, no un archivo", "it is a device, not a file"},
        {file("folder.quillow"), "es una carpeta, no un archivo", "it is a folder, not a file"},
        {file("missing.quillow"), "no se puede leer (No such file or directory)",
         "cannot read it (No such file or directory)"},
    };
    const std::vector<std::string> widgetsBefore = widgets(q.palette);
    const ModelState before = model(q);
    for (const bool english : {false, true}) {
        std::optional<Language> language;
        if (english) language.emplace("en_US.UTF-8");
        const std::string headline =
            english ? "The scene cannot be opened." : "No se puede abrir la escena.";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            Answers::told.clear();
            Answers::file = c.path;
            const auto start = std::chrono::steady_clock::now();
            q.sceneFiles.open();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_EQ(Answers::told, std::vector<std::string>{headline + "\n" + c.path + ": " +
                                                              (english ? c.english : c.spanish)});
            EXPECT_EQ(widgets(q.palette), widgetsBefore);
            EXPECT_TRUE(model(q) == before);
            EXPECT_EQ(q.sceneFiles.path(), file("good.quillow"));
        }
        // A scene that cannot be saved there: told in the same language
        // (the failed write's own reason: FailedRenameIsToldAndChangesNothing).
        Answers::told.clear();
        Answers::file = file("no/such/x.quillow");
        q.sceneFiles.saveAs();
        EXPECT_EQ(Answers::told,
                  std::vector<std::string>{
                      english ? "The folder “" + file("no/such") + "” does not exist."
                              : "La carpeta «" + file("no/such") + "» no existe."});
    }
    close(listening);
    EXPECT_TRUE(frameOf(*driver) == picture);
    // Cancelling the chooser does nothing at all.
    Answers::told.clear();
    Answers::file.reset();
    q.sceneFiles.open();
    EXPECT_TRUE(Answers::told.empty());
    EXPECT_TRUE(model(q) == before);
}

TEST_F(SceneFilesTest, SaveAsAddsTheExtensionAndAsksBeforeReplacing) {
    auto driver = start();
    Quillow& q = driver->program();
    // Guardar with no scene open is Guardar como.
    Answers::file = file("mine");
    q.sceneFiles.save();
    EXPECT_EQ(Answers::asked, std::vector<std::string>{"Guardar escena como"});
    EXPECT_EQ(q.sceneFiles.path(), file("mine.quillow"));
    ASSERT_TRUE(SceneFile::read(file("mine.quillow")).scene);

    // The same name again: the user declines, the file stays as it was.
    set(q.palette.pointCountInput, 999);
    Answers::asked.clear();
    Answers::replace = false;
    q.sceneFiles.saveAs();
    EXPECT_EQ(Answers::asked,
              (std::vector<std::string>{"Guardar escena como",
                                        "El archivo «mine.quillow» ya existe. ¿Reemplazarlo?"}));
    EXPECT_EQ(SceneFile::read(file("mine.quillow")).scene->pointCount, 4181);
    // Guardar writes the open scene's file without asking.
    Answers::asked.clear();
    q.sceneFiles.save();
    EXPECT_TRUE(Answers::asked.empty());
    EXPECT_EQ(SceneFile::read(file("mine.quillow")).scene->pointCount, 999);

    // A folder that does not exist: told once, nothing asked or written.
    Answers::asked.clear();
    Answers::file = (dir / "no" / "such" / "x.quillow").string();
    q.sceneFiles.saveAs();
    EXPECT_EQ(Answers::told, std::vector<std::string>{
                                 "La carpeta «" + (dir / "no" / "such").string() + "» no existe."});
    EXPECT_EQ(Answers::asked.size(), 1u);
    EXPECT_EQ(q.sceneFiles.path(), file("mine.quillow"));
}

// Every file of the test's folder with its bytes.
std::map<std::string, std::string> folder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[e.path().filename()] = bytes.str();
    }
    return files;
}

// The rename that ends each write fails (as on a failing disk): Guardar,
// Guardar como and Exportar imagen tell it in a dialog, and every file, the
// folder and the open scene's name stay as they were.
TEST_F(SceneFilesTest, FailedRenameIsToldAndChangesNothing) {
    auto driver = start();
    Quillow& q = driver->program();
    Answers::file = file("mine.quillow");
    q.sceneFiles.saveAs();
    ASSERT_TRUE(Answers::told.empty()) << Answers::told[0];
    std::ofstream(file("other.quillow")) << "older scene";
    std::ofstream(file("view.png")) << "older png";
    std::ofstream(file("view.svg")) << "older svg";
    set(q.palette.pointCountInput, 999);
    ASSERT_TRUE(driver->runFrames(2));
    const auto before = folder(dir);

    const FailingRename failing(EIO);
    Answers::replace = true;
    // The dialog's reason is in the program's language; the system's own
    // cause (the C locale's here) is passed through.
    const std::string noScene = "No se puede guardar la escena.\nno se puede escribir «";
    const std::string noImage = "No se puede exportar la imagen.\nno se puede escribir «";
    const std::string reason = "»: Input/output error";
    SceneFiles& files = q.sceneFiles;
    const struct {
        void (SceneFiles::*command)();
        std::string chosen, told;
    } cases[] = {
        {&SceneFiles::save, "", noScene + file("mine.quillow") + reason},
        {&SceneFiles::saveAs, file("other.quillow"), noScene + file("other.quillow") + reason},
        {&SceneFiles::saveAs, file("fresh"), noScene + file("fresh.quillow") + reason},
        {&SceneFiles::exportImage, file("view.png"), noImage + file("view.png") + reason},
        {&SceneFiles::exportImage, file("view.svg"), noImage + file("view.svg") + reason},
        {&SceneFiles::exportImage, file("fresh"), noImage + file("fresh.png") + reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        Answers::told.clear();
        Answers::file = c.chosen;
        (files.*c.command)();
        EXPECT_EQ(Answers::told, std::vector<std::string>{c.told});
        EXPECT_EQ(files.path(), file("mine.quillow"));
        EXPECT_TRUE(folder(dir) == before);
    }
    EXPECT_EQ(failing.refused(), 6);
}

// The dialogs start in the open scene's folder, else in the last folder
// chosen, else in the user's home; the name offered is the scene's own.
TEST_F(SceneFilesTest, DialogsStartWhereTheUserWorks) {
    const std::string home = (dir / "home").string();
    fs::create_directories(home);
    fs::create_directories(dir / "pictures");
    const char* savedHome = std::getenv("HOME");
    const std::string oldHome = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);
    auto driver = start();
    SceneFiles& files = driver->program().sceneFiles;

    Answers::file = std::nullopt;
    files.exportImage();
    EXPECT_EQ(Answers::folder, home);
    EXPECT_EQ(Answers::name, "imagen.png");

    Answers::file = (dir / "pictures" / "view").string();  // exported as view.png
    files.exportImage();
    ASSERT_TRUE(fs::exists(dir / "pictures" / "view.png"));
    Answers::file = std::nullopt;
    files.open();
    EXPECT_EQ(Answers::folder, (dir / "pictures").string());
    EXPECT_EQ(Answers::name, "");

    ASSERT_EQ(files.saveFile(file("kept.quillow")), "");
    files.saveAs();
    EXPECT_EQ(Answers::folder, dir.string());
    EXPECT_EQ(Answers::name, "kept.quillow");
    // A picture of the scene is offered under the scene's name.
    Answers::file = std::nullopt;
    files.exportImage();
    EXPECT_EQ(Answers::name, "kept.png");
    ASSERT_EQ(files.saveFile(file("Girasol ñ.QUILLOW")), "");
    files.exportImage();
    EXPECT_EQ(Answers::name, "Girasol ñ.png");

    // The next run starts where this one chose a file last.
    driver.reset();
    driver = start();
    driver->program().sceneFiles.open();
    EXPECT_EQ(Answers::folder, (dir / "pictures").string());
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// The main window opens where the last run left it, at the size it had;
// a place that is on no screen any more keeps only the size.
TEST_F(SceneFilesTest, MainWindowOpensWhereItWasLeft) {
    const auto leave = [](Quillow& q) {
        bool go = true;
        q.palette.queryLeave.emit(go);  // as closing the window or Salir does
        return go;
    };
    {
        auto driver = start();
        Quillow& q = driver->program();
        EXPECT_EQ(q.mainWindow->w(), 1129);
        q.mainWindow->resize(60, 40, 900, 600);
        ASSERT_TRUE(driver->runFrames(2));
        ASSERT_TRUE(leave(q));
    }
    {
        auto driver = start();
        Fl_Window& w = *driver->program().mainWindow;
        EXPECT_EQ(std::vector<int>({w.x(), w.y(), w.w(), w.h()}),
                  std::vector<int>({60, 40, 900, 600}));
        w.resize(Fl::w() + 500, 40, 800, 500);  // beyond the screen's right edge
        ASSERT_TRUE(driver->runFrames(2));
        ASSERT_TRUE(leave(driver->program()));
    }
    auto driver = start();
    Fl_Window& w = *driver->program().mainWindow;
    EXPECT_EQ(std::vector<int>({w.w(), w.h()}), std::vector<int>({800, 500}));
    EXPECT_LT(w.x(), Fl::w());
}

// The save question comes only while a scene file is in play with changes;
// each answer does what it says; the title names the scene and marks it.
TEST_F(SceneFilesTest, UnsavedChangesAreAskedAboutAndMarkedInTheTitle) {
    auto driver = start();
    Quillow& q = driver->program();
    SceneFiles& files = q.sceneFiles;
    const auto leave = [&] {
        bool go = true;
        q.palette.queryLeave.emit(go);
        return go;
    };
    const auto title = [&] {
        EXPECT_TRUE(driver->runFrames(1));
        return std::string(q.mainWindow->label());
    };
    const auto sphereInFile = [&] { return SceneFile::read(file("walk.quillow")).scene->sphere; };
    const std::string question = "¿Guardar los cambios de la escena «walk.quillow»?";

    set(q.palette.pointCountInput, 999);  // no scene in play: nothing to ask
    EXPECT_TRUE(leave());
    EXPECT_EQ(title(), "Quillow 1.0 - Morvent 2004");

    ASSERT_EQ(files.saveFile(file("walk.quillow")), "");
    EXPECT_EQ(title(), "walk - Quillow 1.0 - Morvent 2004");
    driver->mouse(1, true, 500, 300);  // the camera orbits...
    for (int i = 1; i <= 5; ++i) {
        driver->mouse(0, false, 500 + 8 * i, 300 - 12 * i);
        ASSERT_TRUE(driver->runFrames(1));
    }
    driver->mouse(1, false, 540, 240);
    EXPECT_EQ(title(), "*walk - Quillow 1.0 - Morvent 2004");
    ASSERT_EQ(files.saveFile(file("walk.quillow")), "");
    EXPECT_TRUE(leave());
    EXPECT_TRUE(Answers::asked.empty());

    select(q.palette.planeButton);  // ...and a setting changes
    EXPECT_EQ(title(), "*walk - Quillow 1.0 - Morvent 2004");
    Answers::saveAnswer = FileDialogs::Answer::Cancel;
    EXPECT_FALSE(leave());
    files.open();  // no chooser after "Cancelar"
    EXPECT_EQ(Answers::asked, (std::vector<std::string>{question, question}));
    EXPECT_TRUE(sphereInFile());

    Answers::asked.clear();
    Answers::saveAnswer = FileDialogs::Answer::Discard;
    EXPECT_TRUE(leave());
    EXPECT_EQ(Answers::asked, std::vector<std::string>{question});
    EXPECT_TRUE(sphereInFile());

    Answers::saveAnswer = FileDialogs::Answer::Save;
    EXPECT_TRUE(leave());
    EXPECT_FALSE(sphereInFile());
    EXPECT_EQ(title(), "walk - Quillow 1.0 - Morvent 2004");
}

// A scene written by hand, or by another program, names only some settings;
// one with no camera puts the eye on the pole, which the trackball leaves
// within its first frame. Opened and left alone, it is not a change to save.
TEST_F(SceneFilesTest, HandWrittenSceneOpensUnchanged) {
    auto driver = start();
    Quillow& q = driver->program();
    const std::string path = file("hand.quillow");
    std::ofstream(path) << R"({"format": "quillow-scene", "version": "1.0",)"
                        << R"( "pattern": {"points": 500, "mapping": "plane"}})";
    ASSERT_EQ(q.sceneFiles.openFile(path), "");
    ASSERT_TRUE(driver->runFrames(5));
    EXPECT_EQ(std::string(q.mainWindow->label()), "hand - Quillow 1.0 - Morvent 2004");
    bool leave = true;
    q.palette.queryLeave.emit(leave);
    EXPECT_TRUE(leave);
    EXPECT_TRUE(Answers::asked.empty());
}

// Scenes that each set one key away from its start-up value, opened as the
// program opens the one named on its command line (right after the windows
// are shown, before the first frame) and as Abrir... opens it later: left
// alone, none of them is a change to save.
TEST_F(SceneFilesTest, OneKeyScenesOpenUnchanged) {
    const std::vector<std::string> keys = {
        R"("pattern": {"points": 500})",
        R"("pattern": {"mapping": "plane"})",
        R"("pattern": {"density": "slow"})",
        R"("pattern": {"spirals": "fixed"})",
        R"("pattern": {"line_families": [8, 13]})",
        R"("pattern": {"polygon_family": 21})",
        R"("pattern": {"growth_speed": 0.5})",
        R"("drawing": {"points": {"shown": false}})",
        R"("drawing": {"points": {"colour_mode": "flow"}})",
        R"("drawing": {"points": {"colour": [0, 1, 0]}})",
        R"("drawing": {"points": {"flow_offset": 0.25}})",
        R"("drawing": {"points": {"size": 7}})",
        R"("drawing": {"lines": {"shown": false}})",
        R"("drawing": {"lines": {"colour_mode": "marker"}})",
        R"("drawing": {"lines": {"colour": [0, 0, 1]}})",
        R"("drawing": {"lines": {"flow_offset": 0.1}})",
        R"("drawing": {"lines": {"width": 4}})",
        R"("drawing": {"lines": {"flat_shading": true}})",
        R"("drawing": {"polygons": {"shown": false}})",
        R"("drawing": {"polygons": {"colour_mode": "fixed"}})",
        R"("drawing": {"polygons": {"colour": [1, 1, 0]}})",
        R"("drawing": {"polygons": {"flow_offset": 0.75}})",
        R"("drawing": {"polygons": {"flat_shading": true}})",
        R"("drawing": {"lighting": false})",
        R"("drawing": {"background": [0.2, 0.3, 0.4]})",
        R"("colour_period": {"initial": 0.5})",
        R"("colour_period": {"increment": 0.0001})",
        R"("colour_period": {"origin": 0.3})",
        R"("colour_period": {"overlay": true})",
        R"("camera": {"centre": [0.2, 0, 0]})",
        R"("camera": {"eye": [1, 2, 2]})",
    };
    const std::string path = file("one key.quillow");
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::ofstream(path) << R"({"format": "quillow-scene", "version": "1.1", )" << key << "}";
        Answers::asked.clear();
        ProgramDriver driver;
        driver.show();
        Quillow& q = driver.program();
        ASSERT_EQ(q.sceneFiles.openFile(path), "");  // as `quillow FILE` opens it
        ASSERT_TRUE(driver.runFrames(5));
        EXPECT_EQ(std::string(q.mainWindow->label()), "one key - Quillow 1.0 - Morvent 2004");
        Answers::file = path;
        q.sceneFiles.open();  // as Abrir... opens it
        ASSERT_TRUE(driver.runFrames(5));
        EXPECT_EQ(std::string(q.mainWindow->label()), "one key - Quillow 1.0 - Morvent 2004");
        bool leave = true;
        q.palette.queryLeave.emit(leave);
        EXPECT_TRUE(leave);
        EXPECT_EQ(Answers::asked, std::vector<std::string>{"Abrir escena"});
    }
}

// Every setting the palette changes marks the scene changed, the overlay
// among them: the comparison is Scene's own, so none can be left out.
TEST_F(SceneFilesTest, EverySettingMarksTheSceneChanged) {
    auto driver = start();
    Quillow& q = driver->program();
    ControlPalette& p = q.palette;
    const std::string path = file("marks.quillow");
    const std::string saved = "marks - Quillow 1.0 - Morvent 2004";
    const auto title = [&] {
        EXPECT_TRUE(driver->runFrames(1));
        return std::string(q.mainWindow->label());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"overlay", [&] { set(p.overlayButton, 1 - int(p.overlayButton->value())); }},
        {"lighting", [&] { press(p.lightingButton); }},
        {"flat lines", [&] { set(p.flatLineShadingButton, 1 - p.flatLineShadingButton->value()); }},
        {"point size", [&] { set(p.pointSizeSlider, p.pointSizeSlider->value() + 0.05); }},
        {"origin", [&] { set(p.periodOriginInput, p.periodOriginInput->value() + 0.1); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ASSERT_EQ(q.sceneFiles.saveFile(path), "");
        EXPECT_EQ(title(), saved);
        change();
        EXPECT_EQ(title(), "*" + saved);
        Answers::asked.clear();
        Answers::saveAnswer = FileDialogs::Answer::Cancel;
        bool leave = true;
        q.palette.queryLeave.emit(leave);
        EXPECT_FALSE(leave);
        EXPECT_EQ(Answers::asked,
                  std::vector<std::string>{"¿Guardar los cambios de la escena «marks.quillow»?"});
    }
}

// The labels of Archivo > Escenas recientes that are shown, and the items.
std::vector<const Fl_Menu_Item*> recentItems(const ControlPalette& p) {
    std::vector<const Fl_Menu_Item*> items;
    const Fl_Menu_Item* first = p.menuBar->find_item("&Archivo/Escenas &recientes") + 1;
    for (const Fl_Menu_Item* item = first; item->text; ++item)
        if (item->visible() && item->active()) items.push_back(item);
    return items;
}
std::vector<std::string> recentLabels(const ControlPalette& p) {
    std::vector<std::string> labels;
    for (const Fl_Menu_Item* item : recentItems(p)) labels.emplace_back(item->text);
    return labels;
}

// The last eight scenes opened or saved, newest first, are listed at once
// and still after a restart; choosing one opens it; one that is gone is told
// about and dropped, and no older scene comes back in its place.
TEST_F(SceneFilesTest, RecentScenesOutliveTheProgram) {
    const auto label = [&](int n, const std::string& name) {
        return "&" + std::to_string(n) + " " + name + ".quillow   (" + dir.string() + ")";
    };
    const std::vector<std::string> listed = {label(1, "s3"), label(2, "s7"), label(3, "s6"),
                                             label(4, "s5"), label(5, "s4"), label(6, "s2"),
                                             label(7, "s1")};
    {
        auto driver = start();
        Quillow& q = driver->program();
        EXPECT_TRUE(recentLabels(q.palette).empty());
        for (int i = 0; i < 9; ++i)
            ASSERT_EQ(q.sceneFiles.saveFile(file("s" + std::to_string(i) + ".quillow")), "");
        Answers::file = file("s3.quillow");
        q.sceneFiles.open();  // opened again: first once more
        ASSERT_EQ(recentLabels(q.palette),
                  (std::vector<std::string>{label(1, "s3"), label(2, "s8"), label(3, "s7"),
                                            label(4, "s6"), label(5, "s5"), label(6, "s4"),
                                            label(7, "s2"), label(8, "s1")}));

        fs::remove(file("s8.quillow"));
        q.palette.menuBar->picked(recentItems(q.palette)[1]);
        EXPECT_EQ(Answers::told, std::vector<std::string>{"La escena «" + file("s8.quillow") +
                                                          "» ya no existe; se quita de la lista."});
        // s0 fell off when s8 was saved: it stays off.
        EXPECT_EQ(recentLabels(q.palette), listed);
        EXPECT_EQ(q.sceneFiles.path(), file("s3.quillow"));
    }
    auto driver = start();
    Quillow& q = driver->program();
    ASSERT_EQ(recentLabels(q.palette), listed);
    q.palette.menuBar->picked(recentItems(q.palette)[3]);  // s5
    EXPECT_EQ(q.sceneFiles.path(), file("s5.quillow"));
    EXPECT_EQ(recentLabels(q.palette)[0], label(1, "s5"));
}

// A scene whose name and folder are not UTF-8 (any bytes name a file on
// Linux) is shown with replacement characters, in the title and the recent
// list alike, and still opens by its real name.
TEST_F(SceneFilesTest, NamesThatAreNotUtf8AreShownWithReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const fs::path folder = dir / "caf\xe9";
    fs::create_directories(folder);
    const std::string path = (folder / "sol\xf1 \xff.quillow").string();
    auto driver = start();
    Quillow& q = driver->program();
    ASSERT_EQ(q.sceneFiles.saveFile(path), "");
    ASSERT_TRUE(driver->runFrames(1));
    EXPECT_EQ(std::string(q.mainWindow->label()),
              "sol" + r + " " + r + " - Quillow 1.0 - Morvent 2004");
    EXPECT_EQ(recentLabels(q.palette),
              std::vector<std::string>{"&1 sol" + r + " " + r + ".quillow   (" + dir.string() +
                                       "/caf" + r + ")"});
    q.palette.menuBar->picked(recentItems(q.palette)[0]);
    EXPECT_EQ(q.sceneFiles.path(), path);
    EXPECT_TRUE(Answers::told.empty());
}

// Drops the file list `uri` on `window` at (x, y) as the toolkit dispatches
// a drop: the drag to the window, the release to the widget that took it,
// then the paste of the file list to that same widget (after which the
// toolkit tells the drag's source that the drop is over). The paste's answer.
int drop(Fl_Window* window, int x, int y, const std::string& uri) {
    Fl::e_x = x;
    Fl::e_y = y;
    EXPECT_EQ(Fl::handle(FL_DND_ENTER, window), 1);
    EXPECT_EQ(Fl::handle(FL_DND_DRAG, window), 1);
    EXPECT_EQ(Fl::handle(FL_DND_RELEASE, window), 1);
    Fl_Widget* receiver = Fl::belowmouse();
    EXPECT_NE(receiver, nullptr);
    if (!receiver) return 0;
    Fl::e_text = const_cast<char*>(uri.c_str());
    Fl::e_length = int(uri.size());
    Answers::dropping = true;
    const int taken = receiver->handle(FL_PASTE);
    Answers::dropping = false;
    return taken;
}

// A scene file dropped on the main window or on the palette (over a value
// field too) opens as Abrir... would, once the drop is over: what it asks or
// tells comes after the drag's source has been told, so a refused drop does
// not hold the drag open behind the message. The dropped name ends in an
// escape.
TEST_F(SceneFilesTest, DroppedSceneOpens) {
    const std::string path = file("dropped ñ café");
    {
        auto driver = start();
        select(driver->program().palette.planeButton);
        ASSERT_EQ(driver->program().sceneFiles.saveFile(path), "");
    }
    const std::string uri = "file://" + dir.string() + "/dropped%20%C3%B1%20caf%C3%A9\r\n";
    for (const bool onPalette : {false, true}) {
        SCOPED_TRACE(onPalette ? "on the palette" : "on the main window");
        auto driver = start();
        Quillow& q = driver->program();
        ASSERT_TRUE(q.surface.sphere);
        if (onPalette)  // over the point count's field
            EXPECT_EQ(drop(q.palette.paletteWindow, 75, 286, uri), 1);
        else  // over the view
            EXPECT_EQ(drop(q.mainWindow, 500, 300, uri), 1);
        ASSERT_TRUE(driver->runFrames(2));
        EXPECT_EQ(q.sceneFiles.path(), path);
        EXPECT_FALSE(q.surface.sphere);
        EXPECT_EQ(q.palette.pointCountInput->value(), 4181);
        EXPECT_TRUE(Answers::told.empty());
    }

    std::ofstream(file("notes.quillow")) << "not a scene";
    auto driver = start();
    Quillow& q = driver->program();
    EXPECT_EQ(drop(q.mainWindow, 500, 300, "file://" + file("notes.quillow") + "\r\n"), 1);
    ASSERT_TRUE(driver->runFrames(2));
    ASSERT_EQ(Answers::told.size(), 1u);
    EXPECT_NE(Answers::told[0].find("notes.quillow"), std::string::npos) << Answers::told[0];
    EXPECT_FALSE(Answers::toldWhileDropping);
    EXPECT_EQ(q.sceneFiles.path(), "");
}

// With the pattern and its colours held still, the PNG is the view's frame.
TEST_F(SceneFilesTest, ExportedPngIsTheFrameAndSvgIsWritten) {
    auto driver = start();
    Quillow& q = driver->program();
    set(q.palette.overlayButton, 1);
    ASSERT_TRUE(driver->runFrames(100));
    set(q.palette.speedSlider, 0.0);
    press(q.palette.stopButton);
    ASSERT_TRUE(driver->runFrames(2));
    FrameGrab grab;
    grab.view = q.glView;
    grab.countdown = 0;
    q.glView->drawFrame.connect(&grab, &FrameGrab::onFrame);
    ASSERT_TRUE(driver->runFrames(1));

    Answers::file = file("view");  // no extension: a PNG
    q.sceneFiles.exportImage();
    EXPECT_TRUE(Answers::told.empty()) << Answers::told[0];
    const PngImage png = PngImage::read(file("view.png"));
    EXPECT_EQ(png.width, q.glView->w());
    EXPECT_EQ(png.height, q.glView->h());
    EXPECT_TRUE(png.rgb == grab.rgb);

    ASSERT_EQ(q.sceneFiles.exportImageTo(file("view.SVG")), "");
    std::ifstream svg(file("view.SVG"));
    std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("width=\"1128\" height=\"666\""), std::string::npos);
    EXPECT_NE(text.find("<circle"), std::string::npos);

    EXPECT_EQ(q.sceneFiles.exportImageTo(file("view.jpg")),
              "No se puede exportar la imagen.\n«view.jpg»: el nombre debe terminar en .png o "
              ".svg.");
    EXPECT_FALSE(fs::exists(file("view.jpg")));
}

#if QUILLOW_VIDEO
// The view's frames from now on, as many as asked, whenever they are drawn.
struct NextFrames : sigslot::has_slots<sigslot::multi_threaded_local> {
    FltkAdaptor* view = nullptr;
    std::size_t wanted = 0;
    std::vector<std::vector<unsigned char>> frames;

    void onFrame() {
        if (frames.size() >= wanted) return;
        FrameGrab grab;
        grab.view = view;
        grab.countdown = 0;
        grab.onFrame();
        frames.push_back(grab.rgb);
    }
};

// Exportar vídeo's frames are the view's own growth: frame 1 is the frame the
// view draws next, frame 2 the one after (lossless APNG, pixel for pixel).
// The view may draw them while the export runs (an expose under the
// progress window) or after it.
TEST_F(SceneFilesTest, ExportedVideoIsTheViewsNextFrames) {
    auto driver = start();
    Quillow& q = driver->program();
    ASSERT_TRUE(driver->runFrames(40));
    const int w = q.glView->w(), h = q.glView->h();
    NextFrames next;
    next.view = q.glView;
    next.wanted = 2;
    q.glView->drawFrame.connect(&next, &NextFrames::onFrame);
    // 0.1 s at 20 fps: two frames.
    ASSERT_EQ(q.sceneFiles.exportVideoTo(file("growth.apng"), {0.1, 20, w, h, 0.0}), "");
    ASSERT_TRUE(driver->runFrames(2));
    ASSERT_EQ(next.frames.size(), 2u);
    ASSERT_NE(next.frames[0], next.frames[1]);  // the pattern grew between them

    const DecodedVideo video = DecodedVideo::read(file("growth.apng"));
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.width, w);
    EXPECT_EQ(video.height, h);
    ASSERT_EQ(video.frames.size(), 2u);
    EXPECT_TRUE(video.frames[0] == next.frames[0]);
    EXPECT_TRUE(video.frames[1] == next.frames[1]);
}

// What no video can be made of is told in one line before any work, and
// leaves no file.
TEST_F(SceneFilesTest, VideoRefusalsAreToldAndWriteNothing) {
    auto driver = start();
    Quillow& q = driver->program();
    const struct {
        const char* name;
        VideoDialog::Request request;
        const char* told;
    } cases[] = {
        {"odd.mp4",
         {1.0, 10, 161, 120, 0.0},
         "No se puede exportar el vídeo: Un MP4 necesita un ancho y un alto pares, no 161x120."},
        {"fast.gif",
         {1.0, 60, 160, 120, 0.0},
         "No se puede exportar el vídeo: Un GIF muestra cada fotograma centésimas de segundo "
         "enteras: como mucho 50 fotogramas por segundo."},
        {"short.webm",
         {0.01, 10, 160, 120, 0.0},
         "No se puede exportar el vídeo: La duración no llega a un fotograma."},
        {"wrong.avi",
         {1.0, 10, 160, 120, 0.0},
         "No se puede exportar el vídeo: «wrong.avi»: el nombre debe terminar en .mp4, .webm, "
         ".gif o .apng."},
        {"nofolder/x.mp4", {1.0, 10, 160, 120, 0.0}, nullptr},
    };
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    };
    const auto before = entries();
    for (const auto& c : cases) {
        const std::string told = q.sceneFiles.exportVideoTo(file(c.name), c.request);
        if (c.told)
            EXPECT_EQ(told, c.told);
        else
            EXPECT_EQ(told.rfind("No se puede exportar el vídeo: no se puede escribir «", 0), 0u)
                << told;
        EXPECT_EQ(told.find('\n'), std::string::npos) << told;
        EXPECT_FALSE(fs::exists(file(c.name))) << c.name;
    }
    EXPECT_EQ(entries(), before);  // no temporary file left either
}

// A GIF's frames last whole hundredths of a second: the rate it plays at is
// told when it is not the one asked, and only then.
TEST(GifRateNote, SaysTheRatePlayedWhenItDiffers) {
    EXPECT_EQ(SceneFiles::gifRateNote(30),
              "El GIF se reproduce a 33.33 fotogramas por segundo, no a 30: un GIF muestra cada "
              "fotograma un número entero de centésimas de segundo (3 por fotograma).");
    EXPECT_NE(SceneFiles::gifRateNote(15).find("a 14.29 fotogramas"), std::string::npos);
    for (const int kept : {1, 10, 20, 25, 50}) EXPECT_EQ(SceneFiles::gifRateNote(kept), "") << kept;
}
#else
// A build without FFmpeg says so when the item is chosen, and asks nothing.
TEST_F(SceneFilesTest, ExportarVideoWithoutVideoSupportSaysSo) {
    auto driver = start();
    Quillow& q = driver->program();
    q.sceneFiles.exportVideo();
    ASSERT_EQ(Answers::told.size(), 1u);
    EXPECT_EQ(Answers::told[0],
              "Esta versión de Quillow no puede escribir vídeos: se hizo sin FFmpeg.");
    EXPECT_TRUE(Answers::asked.empty());
}
#endif

}  // namespace
