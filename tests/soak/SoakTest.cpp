// The assembled program at its heaviest (99999 points, full growth speed,
// every primitive on) for a bounded time, under random palette actions and
// random mouse drags: it must not crash, every point position stays finite,
// and its resident memory after the first minute (and after a warm-up that
// visits the heaviest settings) grows by less than 5%.
// QUILLOW_SOAK_SECONDS sets the length (default 150 s; the memory check
// needs at least 70). The run goes on past that length until the warm-up is
// done, so a busy machine makes it longer, never a failure.
// Under the sanitizers (QUILLOW_SANITIZED) frames are ten times slower: the
// pattern holds 10946 points and the run lasts 60 s by default, and there is
// no memory check (AddressSanitizer holds freed memory in its quarantine and
// finds leaks itself).
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "tests/app/ProgramDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double soakSeconds() {
    const char* s = std::getenv("QUILLOW_SOAK_SECONDS");
#ifdef QUILLOW_SANITIZED
    return s ? std::atof(s) : 60.0;
#else
    return s ? std::atof(s) : 150.0;
#endif
}

std::mt19937& rng() {
    static std::mt19937 generator;
    return generator;
}

double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng());
}

int pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng());
}

// The colour dialog answers at random.
int randomColour(const char*, unsigned char& r, unsigned char& g, unsigned char& b) {
    r = pick(256), g = pick(256), b = pick(256);
    return pick(4) != 0;  // sometimes the user cancels
}

Fl_Widget* findByLabel(Fl_Group* group, const char* label) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* w = group->child(i);
        if (w->label() && std::strcmp(w->label(), label) == 0) return w;
        if (Fl_Group* g = w->as_group())
            if (Fl_Widget* found = findByLabel(g, label)) return found;
    }
    return nullptr;
}

// What a user can do in the palette, as the toolkit leaves the widget
// before running its callback. The point count, the growth speed and the
// primitive toggles stay as the soak sets them; sizes stay within four
// pixels (maxSizeFraction of the renderer's range), where the software
// renderer keeps frames within seconds.
constexpr double maxSizeFraction = 0.012;

std::vector<std::function<void()>> paletteActions(ControlPalette& p) {
    auto click = [](Fl_Widget* w) { return [w] { w->do_callback(); }; };
    auto radio = [](Fl_Button* b) {
        return [b] {
            b->setonly();
            b->do_callback();
        };
    };
    auto toggle = [](Fl_Button* b) {
        return [b] {
            b->value(!b->value());
            b->do_callback();
        };
    };
    auto slide = [](Fl_Slider* s, double lo, double hi) {
        return [s, lo, hi] {
            s->value(uniform(lo, hi));
            s->do_callback();
        };
    };
    auto type = [](Fl_Value_Input* v, double lo, double hi) {
        return [v, lo, hi] {
            v->value(uniform(lo, hi));
            v->do_callback();
        };
    };
    std::vector<std::function<void()>> actions{
        radio(p.planeButton),
        radio(p.sphereButton),
        radio(p.densityUniformButton),
        radio(p.densityNaturalButton),
        radio(p.slowCentralGrowthButton),
        radio(p.adaptiveSpiralsButton),
        radio(p.fixedSpiralsButton),
        radio(p.spiralTargetLinesButton),
        radio(p.spiralTargetPolygonsButton),
        radio(p.pointColourButton),
        slide(p.pointFlowOffsetSlider, 0, 1),
        radio(p.pointColourFlowButton),
        slide(p.pointSizeSlider, 0, maxSizeFraction),
        radio(p.lineMarkerColourButton),
        radio(p.lineColourButton),
        radio(p.lineColourFlowButton),
        slide(p.lineFlowOffsetSlider, 0, 1),
        slide(p.lineWidthSlider, 0, maxSizeFraction),
        toggle(p.flatLineShadingButton),
        click(p.startButton),
        click(p.stopButton),
        click(p.resetButton),
        type(p.periodInitialInput, 0, 1000),
        type(p.periodStepInput, -0.001, 0.001),
        type(p.periodOriginInput, 0, 1),
        toggle(p.overlayButton),
        radio(p.polygonWhiteButton),
        radio(p.polygonMarkerColourButton),
        radio(p.polygonColourButton),
        slide(p.polygonFlowOffsetSlider, 0, 1),
        radio(p.polygonColourFlowButton),
        toggle(p.flatPolygonShadingButton),
        click(p.backgroundColourButton),
        click(p.lightingButton),
    };
    actions.push_back([&p] {  // one spiral button, so their share stays small
        Fl_Light_Button* b = p.spiralButtons[pick(16)];
        b->value(!b->value());
        b->do_callback();
    });
    if (Fl_Widget* restart = findByLabel(p.paletteWindow, "Reiniciar"))
        actions.push_back(click(restart));
    return actions;
}

// The heaviest settings the random actions can reach, visited once the
// pattern is full so that memory meets its working set before it is
// measured: a polygon family of each length, then every line family at the
// largest sizes on sphere and plane; then the default three line families
// again (with all sixteen a frame takes seconds) and every action once.
std::vector<std::function<void()>> warmUp(ControlPalette& p,
                                          const std::vector<std::function<void()>>& actions) {
    auto radio = [](Fl_Button* b) {
        b->setonly();
        b->do_callback();
    };
    auto setLineFamilies = [&p](unsigned mask) {
        for (int k = 0; k < 16; ++k) {
            p.spiralButtons[k]->value((mask >> k) & 1u);
            p.spiralButtons[k]->do_callback();
        }
    };
    auto setSizes = [&p](double fraction) {
        for (Fl_Slider* s : {p.pointSizeSlider, p.lineWidthSlider}) {
            s->value(fraction);
            s->do_callback();
        }
    };
    std::vector<std::function<void()>> steps{
        [=, &p] { radio(p.fixedSpiralsButton); },
        [=, &p] {
            radio(p.spiralTargetPolygonsButton);
            p.spiralButtons[0]->do_callback();  // step 1
        },
        [&p] { p.spiralButtons[15]->do_callback(); },  // step 1597
        [=, &p] {
            radio(p.spiralTargetLinesButton);
            setLineFamilies(0xffff);
            setSizes(maxSizeFraction);
        },
        [=, &p] { radio(p.planeButton); },
        [=, &p] { radio(p.sphereButton); },
        [=, &p] {
            setLineFamilies(0x380);  // steps 34, 55, 89
            setSizes(0);
            radio(p.adaptiveSpiralsButton);
        },
    };
    steps.insert(steps.end(), actions.begin(), actions.end());
    return steps;
}

// One random drag at a time: a press, a motion per frame, a release.
class RandomDrags {
  public:
    explicit RandomDrags(ProgramDriver& d) : driver(d) {}

    void nextFrame(int width, int height) {
        if (button == 0) {
            if (pick(10) != 0) return;
            button = 1 + pick(3);
            x = pick(width), y = pick(height);
            framesLeft = 5 + pick(30);
            driver.mouse(button, true, x, y);
        } else if (--framesLeft > 0) {
            x += pick(41) - 20, y += pick(41) - 20;
            driver.mouse(0, false, x, y);
        } else {
            driver.mouse(button, false, x, y);
            button = 0;
        }
    }

  private:
    ProgramDriver& driver;
    int button = 0, x = 0, y = 0, framesLeft = 0;
};

#ifdef QUILLOW_SANITIZED
constexpr int kPoints = 10946;
constexpr bool kMemoryCheck = false;
#else
constexpr int kPoints = 99999;
constexpr bool kMemoryCheck = true;
#endif

bool finite(const Vec<double, 3>& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

TEST(Soak, HeaviestPatternUnderRandomUse) {
    const unsigned seed = std::random_device{}();
    rng().seed(seed);
    std::printf("seed %u\n", seed);

    ProgramDriver driver;
    Quillow& q = driver.program();
    ControlPalette& p = q.palette;
    const auto savedChooser = ControlPalette::chooseColour;
    ControlPalette::chooseColour = randomColour;

    driver.show();
    p.pointCountInput->value(kPoints);
    p.pointCountInput->do_callback();
    p.speedSlider->value(1.0);  // growth speed 1 (the slider squared)
    p.speedSlider->do_callback();
    for (Fl_Button* b : {p.showPointsButton, p.showLinesButton, p.showPolygonsButton}) {
        b->value(1);
        b->do_callback();
    }
    ASSERT_EQ(q.surface.requestedCount, kPoints);
    ASSERT_EQ(q.surface.growthSpeed, 1.0);

    const auto actions = paletteActions(p);
    const auto warmUpSteps = warmUp(p, actions);
    std::size_t warmUpDone = 0;
    double warmUpEnd = 0.0;
    RandomDrags drags(driver);
    const double seconds = soakSeconds();
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    long baselineKiB = 0, peakKiB = 0;
    double baselineAt = 0.0, nextReport = 0.0;
    int actionsDone = 0;
    // Past the length only while the warm-up lasts, within a generous bound.
    while (elapsed() < seconds || (warmUpDone < warmUpSteps.size() && elapsed() < seconds * 4.0)) {
        ASSERT_TRUE(driver.runFrames(1, 30.0)) << "no frame for 30 s";
        const FibPointSet& points = q.surface.points;
        if (warmUpDone == 0 && points.size() < points.count()) {
            // still growing to full size
        } else if (warmUpDone < warmUpSteps.size()) {
            warmUpSteps[warmUpDone++]();
            if (warmUpDone == warmUpSteps.size()) warmUpEnd = elapsed();
        } else if (pick(3) == 0) {
            actions[pick(static_cast<int>(actions.size()))]();
            ++actionsDone;
        }
        drags.nextFrame(q.glView->w(), q.glView->h());

        for (const auto& pos : q.surface.points.positions())
            ASSERT_TRUE(finite(pos)) << "frame " << driver.frames() << ", seed " << seed;
        ASSERT_TRUE(finite(q.camera.getCoord().pos)) << "seed " << seed;
        ASSERT_TRUE(finite(q.camera.getCoord().hpr)) << "seed " << seed;

        if (elapsed() >= nextReport) {
            std::printf("%.0f s: %d frames, resident %ld KiB\n", elapsed(), driver.frames(),
                        residentKiB());
            std::fflush(stdout);
            nextReport += 15.0;
        }
        if (baselineKiB == 0 && warmUpEnd > 0.0 && elapsed() >= 60.0) {
            baselineKiB = residentKiB();
            baselineAt = elapsed();
        }
        if (baselineKiB != 0) peakKiB = std::max(peakKiB, residentKiB());
    }
    ControlPalette::chooseColour = savedChooser;

    const long finalKiB = residentKiB();
    std::printf(
        "%d frames in %.0f s (%.1f fps), warm-up done at %.0f s, %d random palette actions; "
        "resident %ld KiB at %.0f s, %ld KiB at the end, %ld KiB at most\n",
        driver.frames(), elapsed(), driver.frames() / elapsed(), warmUpEnd, actionsDone,
        baselineKiB, baselineAt, finalKiB, peakKiB);
    EXPECT_EQ(warmUpDone, warmUpSteps.size());
    EXPECT_EQ(q.surface.points.count(), kPoints);
    if (!kMemoryCheck) return;
    if (seconds < 70.0) GTEST_SKIP() << "too short for the memory check";
    ASSERT_GT(baselineKiB, 0) << "the warm-up did not end in time";
    EXPECT_LT(finalKiB, baselineKiB * 1.05) << "seed " << seed;
}

}  // namespace
