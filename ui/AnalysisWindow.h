// Ver > "Análisis": the divergence angle as a value field, a fine slider
// and presets, the angle's continued fraction and convergents, and the live
// parastichy chart. The window only shows and asks: the chosen angle goes
// out through `angleChosen`, the chart comes in through chartView->show().
#pragma once

#include <FL/Fl_Double_Window.H>

#include <functional>
#include <string>
#include <vector>

class ChartView;
class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Slider;
class ValueField;

class AnalysisWindow : public Fl_Double_Window {
  public:
    AnalysisWindow();

    // Shows `degrees` (valid) as the angle in play: field, fraction,
    // convergents, and the fine slider centred on it. Sends nothing.
    void showAngle(double degrees);
    double angle() const { return angle_; }

    // The user chose a valid angle (field, slider or preset); the window
    // shows it already.
    std::function<void(double)> angleChosen;
    // "Exportar gráfico..."
    std::function<void()> exportChosen;

    ValueField* angleField = nullptr;
    Fl_Slider* fineSlider = nullptr;  // the angle to a thousandth, 1° either side
    Fl_Choice* presets = nullptr;
    Fl_Box* fractionBox = nullptr;
    Fl_Box* convergentsBox = nullptr;
    Fl_Box* messageBox = nullptr;  // a refused angle, in one line
    Fl_Button* exportButton = nullptr;
    ChartView* chartView = nullptr;

    // The text typed into the field, once committed (Enter, or the focus
    // leaving it): taken when it is an angle in (0, 180], else refused in
    // the message line and the field shows the angle in play again.
    void typed(const std::string& text);

  private:
    void choose(double degrees, bool recentre);
    void centreSlider(double degrees);
    void showTexts(double degrees);

    static void onSlider(Fl_Widget* w, void*);
    static void onPreset(Fl_Widget* w, void*);
    static void onExport(Fl_Widget* w, void*);

    double angle_;
    std::vector<double> presetAngles_;
    std::string fractionText_, convergentsText_, message_;
};
