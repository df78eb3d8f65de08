// The user interface's single sender. Builds the main window with its menu
// bar and OpenGL view, the floating control palette and the About window, and
// turns each widget action into one emission of a setting signal. It keeps no
// copy of the settings: the widgets hold what the user sees, the receivers
// hold the model; only the two spiral masks are read back, through the query
// signals.
#pragma once

#include <string>
#include <vector>

#include "sigslot/sigslot.h"
#include "view/Vec.h"

class Fl_Button;
class Fl_Group;
class Fl_Light_Button;
class Fl_Menu_Bar;
class Fl_Scroll;
class Fl_Slider;
class Fl_Value_Input;
class Fl_Value_Output;
class Fl_Widget;
class AnalysisWindow;
class Fl_Window;
class FltkAdaptor;
struct Fl_Menu_Item;
struct Scene;

class ControlPalette {
  public:
    // The main window's title while no scene file is in play.
    static constexpr const char* mainTitle = "Quillow 1.0 - Morvent 2004";

    ControlPalette() = default;
    ControlPalette(const ControlPalette&) = delete;
    ControlPalette& operator=(const ControlPalette&) = delete;

    // Each builder returns its window at once when it exists already.
    // The main window's builder also builds the palette and sends the
    // initial point count (the only emission without a user action).
    Fl_Window* makeMainWindow();
    Fl_Window* makePaletteWindow();
    Fl_Window* makeAboutWindow();  // built on first demand, not shown
    // Ver > "Análisis": built on first demand, not shown; showing the
    // angle in play (degrees, valid) when it is built.
    AnalysisWindow* makeAnalysisWindow(double inPlay);

    // Full screen on or off for the main window; the palette stays above it.
    void setFullScreen(bool on);
    // Lists the scenes under Archivo > Escenas recientes, newest first.
    void showRecentScenes(const std::vector<std::string>& paths);

    // Slider range and position from the point-count input; emits pointCount.
    void syncPointCount();
    // Lights the spiral buttons from the current target's mask in the model.
    void refreshSpiralButtons();

    // The fixed-family buttons read the steps of this divergence angle
    // (1, 2, 3, 5, ... 1597 at the golden angle; 1, 3, 4, 7, ... at Lucas').
    void showSpiralSteps(double divergence);

    // Shows an opened scene in the widgets, after the model has taken it
    // (SceneModel::apply): nothing is sent. The two sizes arrive as the
    // slider fractions that give the scene's pixels in the renderer's ranges
    // (the caller knows them).
    void showScene(const Scene& scene, double pointSizeFraction, double lineWidthFraction);

    // Seams for the modal colour dialog and the process exit, so that tests
    // can answer the dialog and observe the quit command. The chooser returns
    // non-zero when the user accepts; r, g, b carry the colour in and out.
    using ColourChooser = int (*)(const char* title, unsigned char& r, unsigned char& g,
                                  unsigned char& b);
    using ExitFunction = void (*)(int status);
    static ColourChooser chooseColour;  // the toolkit's colour chooser
    static ExitFunction exitProcess;    // std::exit

    // Windows and widgets, all owned by the toolkit's widget tree and never
    // deleted here. Null until their builder has run.
    Fl_Window* mainWindow = nullptr;
    Fl_Menu_Bar* menuBar = nullptr;
    FltkAdaptor* glView = nullptr;

    Fl_Window* paletteWindow = nullptr;
    Fl_Scroll* paletteScroll = nullptr;
    // "Número de puntos": the slider holds ln(count), the input the count.
    Fl_Slider* pointCountSlider = nullptr;
    Fl_Value_Input* pointCountInput = nullptr;
    Fl_Value_Output* pointCountMinOutput = nullptr;
    Fl_Value_Output* pointCountMaxOutput = nullptr;
    // "Mapeado"
    Fl_Button* planeButton = nullptr;
    Fl_Button* sphereButton = nullptr;
    // "Densidad"
    Fl_Button* densityUniformButton = nullptr;
    Fl_Button* densityNaturalButton = nullptr;
    Fl_Button* slowCentralGrowthButton = nullptr;
    // "Espirales"
    Fl_Button* adaptiveSpiralsButton = nullptr;
    Fl_Button* fixedSpiralsButton = nullptr;
    // "Primitivas"
    Fl_Button* showLinesButton = nullptr;
    Fl_Button* showPolygonsButton = nullptr;
    Fl_Button* showPointsButton = nullptr;
    // "Espirales fijas": button k stands for bit k of the spiral masks.
    Fl_Group* fixedSpiralsGroup = nullptr;
    Fl_Button* spiralTargetLinesButton = nullptr;
    Fl_Button* spiralTargetPolygonsButton = nullptr;
    Fl_Light_Button* spiralButtons[16] = {};
    // "Puntos"
    Fl_Button* pointColourButton = nullptr;
    Fl_Slider* pointFlowOffsetSlider = nullptr;
    Fl_Button* pointColourFlowButton = nullptr;
    Fl_Slider* pointSizeSlider = nullptr;
    // "Líneas"
    Fl_Button* lineMarkerColourButton = nullptr;
    Fl_Button* lineColourButton = nullptr;
    Fl_Button* lineColourFlowButton = nullptr;
    Fl_Slider* lineFlowOffsetSlider = nullptr;
    Fl_Slider* lineWidthSlider = nullptr;
    Fl_Button* flatLineShadingButton = nullptr;
    // "Periodo de Color"
    Fl_Button* startButton = nullptr;
    Fl_Button* stopButton = nullptr;
    Fl_Button* resetButton = nullptr;
    Fl_Value_Input* periodInitialInput = nullptr;
    Fl_Value_Input* periodStepInput = nullptr;
    Fl_Value_Input* periodOriginInput = nullptr;
    Fl_Light_Button* overlayButton = nullptr;
    // "Crecimiento"
    Fl_Slider* speedSlider = nullptr;
    // "Polígonos"
    Fl_Button* polygonWhiteButton = nullptr;
    Fl_Button* polygonMarkerColourButton = nullptr;
    Fl_Button* polygonColourButton = nullptr;
    Fl_Slider* polygonFlowOffsetSlider = nullptr;
    Fl_Button* polygonColourFlowButton = nullptr;
    Fl_Button* flatPolygonShadingButton = nullptr;
    // "Color de fondo / Iluminacion": the indicator is active while lit.
    Fl_Button* backgroundColourButton = nullptr;
    Fl_Group* lightingIndicator = nullptr;
    Fl_Button* lightingButton = nullptr;

    Fl_Window* aboutWindow = nullptr;
    AnalysisWindow* analysisWindow = nullptr;

    // Settings. Colours are red, green, blue in 0..1; spiral masks use bit k
    // for the k-th Fibonacci family 1, 2, 3, 5, ... 1597 (bits 16..31 unused).
    sigslot::signal1<int> pointCount;
    sigslot::signal1<bool> sphereMapping;  // false: plane
    sigslot::signal0<> densityUniform;
    sigslot::signal0<> densityNatural;
    sigslot::signal0<> slowCentralGrowth;
    sigslot::signal1<bool> adaptiveSpirals;  // false: fixed spirals
    sigslot::signal1<bool> showPoints;
    sigslot::signal1<bool> showLines;
    sigslot::signal1<bool> showPolygons;
    sigslot::signal1<unsigned> lineSpiralMask;
    sigslot::signal1<unsigned&> queryLineSpiralMask;  // the receiver writes the mask
    sigslot::signal1<unsigned> polygonSpiralMask;     // always a single bit
    sigslot::signal1<unsigned&> queryPolygonSpiralMask;
    sigslot::signal0<> pointColourFlow;
    sigslot::signal1<Vec<float, 3>> pointColour;
    sigslot::signal1<double> pointFlowOffset;  // 0..1
    sigslot::signal0<> lineColourFlow;
    sigslot::signal0<> lineMarkerColour;
    sigslot::signal1<Vec<float, 3>> lineColour;
    sigslot::signal1<double> lineFlowOffset;
    sigslot::signal0<> polygonColourFlow;
    sigslot::signal0<> polygonMarkerColour;
    sigslot::signal1<Vec<float, 3>> polygonColour;
    sigslot::signal1<double> polygonFlowOffset;
    sigslot::signal1<double> colourPeriod;
    sigslot::signal1<double> colourPeriodStep;    // per frame
    sigslot::signal1<double> colourPeriodOrigin;  // ignored by the model
    sigslot::signal1<double> pointSize;           // fraction of the GL size range
    sigslot::signal1<double> lineWidth;           // fraction of the GL width range
    sigslot::signal1<double> growthSpeed;         // the speed slider squared
    sigslot::signal0<> restartGrowth;
    sigslot::signal1<Vec<float, 3>> backgroundColour;
    sigslot::signal1<bool> showPeriodOverlay;
    sigslot::signal1<bool> flatLineShading;  // false: smooth
    sigslot::signal1<bool> flatPolygonShading;
    sigslot::signal1<bool> lighting;
    // The divergence angle in degrees, (0, 180], from the "Análisis" window.
    sigslot::signal1<double> divergence;
    // Asks for the angle in play (the receiver writes it), to show it when
    // the "Análisis" window opens.
    sigslot::signal1<double&> queryDivergence;

    // The file menu's commands; the program behind the palette carries them
    // out (scenes and pictures are not the palette's to read or write).
    sigslot::signal0<> openRequested;
    sigslot::signal0<> saveRequested;
    sigslot::signal0<> saveAsRequested;
    sigslot::signal0<> exportImageRequested;
    sigslot::signal0<> exportChartRequested;    // "Exportar gráfico..." in "Análisis"
    sigslot::signal0<> exportVideoRequested;
    sigslot::signal1<int> openRecentRequested;  // index in the list shown
    sigslot::signal1<std::string> fileDropped;  // on the main window or the palette
    // Asked before the program ends ("Salir", the main window closed): a
    // receiver sets the flag to false to keep it running.
    sigslot::signal1<bool&> queryLeave;

  private:
    std::string recentLabels_[8];  // the recent scenes' menu labels

    // Widgets reach the palette through their window's user data: `steps`
    // parent links up from the widget is the window.
    static ControlPalette& owner(Fl_Widget* widget, int steps);

    void buildPointCountGroup();
    void buildMappingGroup();
    void buildDensityGroup();
    void buildSpiralModeGroup();
    void buildPrimitivesGroup();
    void buildFixedSpiralsGroup();
    void buildPointsGroup();
    void buildLinesGroup();
    void buildPeriodGroup();
    void buildGrowthGroup();
    void buildPolygonsGroup();
    void buildBackgroundGroup();

    // Opens the colour dialog for `button`, which shows the current colour;
    // on acceptance recolours the button and emits the colour on `signal`.
    // The primitive's flow-offset slider (if any) is deactivated first.
    void chooseColourFor(Fl_Button* button, Fl_Slider* flowOffsetSlider,
                         sigslot::signal1<Vec<float, 3>>& signal);
    void spiralButtonChanged(int k);

    static void onPointCountSlider(Fl_Widget* w, void*);
    static void onPointCountInput(Fl_Widget* w, void*);
    static void onPlane(Fl_Widget* w, void*);
    static void onSphere(Fl_Widget* w, void*);
    static void onDensityUniform(Fl_Widget* w, void*);
    static void onDensityNatural(Fl_Widget* w, void*);
    static void onSlowCentralGrowth(Fl_Widget* w, void*);
    static void onAdaptiveSpirals(Fl_Widget* w, void*);
    static void onFixedSpirals(Fl_Widget* w, void*);
    static void onShowLines(Fl_Widget* w, void*);
    static void onShowPolygons(Fl_Widget* w, void*);
    static void onShowPoints(Fl_Widget* w, void*);
    static void onSpiralTarget(Fl_Widget* w, void*);
    static void onSpiralButton(Fl_Widget* w, void*);
    static void onPointColour(Fl_Widget* w, void*);
    static void onPointFlowOffset(Fl_Widget* w, void*);
    static void onPointColourFlow(Fl_Widget* w, void*);
    static void onPointSize(Fl_Widget* w, void*);
    static void onLineMarkerColour(Fl_Widget* w, void*);
    static void onLineColour(Fl_Widget* w, void*);
    static void onLineColourFlow(Fl_Widget* w, void*);
    static void onLineFlowOffset(Fl_Widget* w, void*);
    static void onLineWidth(Fl_Widget* w, void*);
    static void onFlatLineShading(Fl_Widget* w, void*);
    static void onStart(Fl_Widget* w, void*);
    static void onStop(Fl_Widget* w, void*);
    static void onReset(Fl_Widget* w, void*);
    static void onPeriodInitial(Fl_Widget* w, void*);
    static void onPeriodStep(Fl_Widget* w, void*);
    static void onPeriodOrigin(Fl_Widget* w, void*);
    static void onOverlay(Fl_Widget* w, void*);
    static void onSpeed(Fl_Widget* w, void*);
    static void onRestart(Fl_Widget* w, void*);
    static void onPolygonWhite(Fl_Widget* w, void*);
    static void onPolygonMarkerColour(Fl_Widget* w, void*);
    static void onPolygonColour(Fl_Widget* w, void*);
    static void onPolygonFlowOffset(Fl_Widget* w, void*);
    static void onPolygonColourFlow(Fl_Widget* w, void*);
    static void onFlatPolygonShading(Fl_Widget* w, void*);
    static void onBackgroundColour(Fl_Widget* w, void*);
    static void onLighting(Fl_Widget* w, void*);

    // Menu commands; the widget is the menu bar.
    static void onOpen(Fl_Widget* w, void*);
    static void onSave(Fl_Widget* w, void*);
    static void onSaveAs(Fl_Widget* w, void*);
    static void onExportImage(Fl_Widget* w, void*);
    static void onExportVideo(Fl_Widget* w, void*);
    static void onQuit(Fl_Widget* w, void*);
    static void onFullScreen(Fl_Widget* w, void*);
    static void onRecentScene(Fl_Widget* w, void* index);
    // The main window's close box, and Escape in it, which only leaves full
    // screen (the toolkit's default would close the window).
    static void onMainWindow(Fl_Widget* w, void*);
    static void onShowPalette(Fl_Widget* w, void*);
    static void onShowAbout(Fl_Widget* w, void*);
    static void onShowAnalysis(Fl_Widget* w, void*);
    // The menu with its written (Spanish) labels; the menu bar shows a copy
    // in the user's language.
    static const Fl_Menu_Item menu[];
};
