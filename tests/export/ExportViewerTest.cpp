// The export's default picture against the running viewer itself: the whole
// program assembled in-process on an X display, left to grow at its default
// speed; the frame that first shows the full ring is read from its window
// and compared with `quillow-export -o FILE.png`, pixel for pixel.
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/StillFrame.h"
#include "scene/SceneFile.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/PngImage.h"

namespace {

// Reads the view's back buffer while the frame that fills the ring of
// `surface` is drawn (with no surface: the next frame).
struct FrameGrab : sigslot::has_slots<sigslot::multi_threaded_local> {
    FibSurface* surface = nullptr;
    int width = 0, height = 0;
    int frame = 0, fullFrame = 0;
    std::vector<unsigned char> rgb;  // rows top to bottom

    void onFrame() {
        ++frame;
        if (fullFrame || (surface && surface->points.size() < surface->points.count())) return;
        fullFrame = frame;
        std::vector<unsigned char> rows(std::size_t(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        for (int y = height - 1; y >= 0; --y)
            rgb.insert(rgb.end(), rows.begin() + std::ptrdiff_t(y) * width * 3,
                       rows.begin() + std::ptrdiff_t(y + 1) * width * 3);
    }
};

// `quillow-export --scene BASE.quillow -o BASE.png`'s picture; both files are
// removed.
std::vector<unsigned char> exportedScene(const std::string& base) {
    const int status = std::system(
        (std::string(QUILLOW_EXPORT) + " --scene " + base + ".quillow -o " + base + ".png")
            .c_str());
    std::vector<unsigned char> rgb =
        status == 0 ? PngImage::read(base + ".png").rgb : std::vector<unsigned char>{};
    std::filesystem::remove(base + ".png");
    std::filesystem::remove(base + ".quillow");
    return rgb;
}

// Saves the running viewer's scene, then counts the pixels where the frame it
// draws next and `quillow-export --scene` of that file differ; none when the
// scene was not saved or the pictures' sizes differ.
std::optional<int> nextFrameAgainstExport(ProgramDriver& driver, const std::string& name) {
    Quillow& q = driver.program();
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("quillow-viewer-" + name + "-" + std::to_string(getpid())))
                                 .string();
    if (!q.sceneFiles.saveFile(base + ".quillow").empty()) return std::nullopt;
    FrameGrab next;
    next.width = q.glView->w();
    next.height = q.glView->h();
    q.glView->drawFrame.connect(&next, &FrameGrab::onFrame);
    const bool drawn = driver.runFrames(1);
    const std::vector<unsigned char> exported = exportedScene(base);
    if (!drawn || exported.size() != next.rgb.size()) return std::nullopt;
    return differingPixels(exported, next.rgb);
}

TEST(ExportAgainstTheViewer, DefaultPngIsTheViewersFirstFullFrame) {
    ProgramDriver driver;
    Quillow& q = driver.program();
    FrameGrab grab;
    grab.surface = &q.surface;
    q.glView->drawFrame.connect(&grab, &FrameGrab::onFrame);  // after the channel
    driver.show();
    grab.width = q.glView->w();
    grab.height = q.glView->h();
    ASSERT_EQ(grab.width, 1128);
    ASSERT_EQ(grab.height, 666);
    ASSERT_TRUE(driver.runFrames(1200, 300.0));
    ASSERT_EQ(grab.fullFrame, 998);

    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      ("quillow-viewer-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(std::system((std::string(QUILLOW_EXPORT) + " -o " + png.string()).c_str()), 0);
    const std::vector<unsigned char> exported = PngImage::read(png).rgb;
    std::filesystem::remove(png);
    ASSERT_FALSE(exported.empty());
    ASSERT_EQ(exported.size(), grab.rgb.size());
    EXPECT_EQ(differingPixels(exported, grab.rgb), 0);
}

}  // namespace

namespace {

// A scene without the saved growth (an older one) opened in the running
// viewer is regrown; the first frame that shows its ring full equals
// `quillow-export --scene FILE -o FILE.png`.
TEST(ExportAgainstTheViewer, ScenePngIsTheViewersFirstFullFrameOfTheScene) {
    Scene s;
    s.pointCount = 1200;
    s.sphere = false;
    s.density = Scene::Density::Slow;
    s.adaptive = false;
    s.lineSpiralMask = (1u << 5) | (1u << 7);
    s.growthSpeed = 0.5;
    s.pointStyle = {true, Scene::ColourMode::Flow, {0.0f, 0.0f, 1.0f}, 0.3};
    s.lineStyle = {true, Scene::ColourMode::Flow, {1.0f, 1.0f, 1.0f}, 0.9};
    s.polygonStyle = {true, Scene::ColourMode::Marker, {1.0f, 1.0f, 1.0f}, 0.2};
    s.pointSize = 4;
    s.lineWidth = 2;
    s.flatPolygons = true;
    s.background = {0.1f, 0.2f, 0.3f};
    s.period = 0.33;
    s.periodStep = 0.00004;
    s.centre = {0.25, -0.1, 0.0};
    s.eye = {0.9, -1.4, 1.6};
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("quillow-viewer-scene-" + std::to_string(getpid())))
                                 .string();
    SceneFile::write(base + ".quillow", s);

    ProgramDriver driver;
    Quillow& q = driver.program();
    driver.show();
    ASSERT_TRUE(driver.runFrames(3));
    ASSERT_EQ(q.sceneFiles.openFile(base + ".quillow"), "");
    FrameGrab grab;
    grab.surface = &q.surface;
    grab.width = q.glView->w();
    grab.height = q.glView->h();
    q.glView->drawFrame.connect(&grab, &FrameGrab::onFrame);
    ASSERT_TRUE(driver.runFrames(300, 300.0));
    ASSERT_GT(grab.fullFrame, 150);  // 200 frames at speed 0.5

    const std::vector<unsigned char> exported = exportedScene(base);
    ASSERT_EQ(exported.size(), grab.rgb.size());
    EXPECT_EQ(differingPixels(exported, grab.rgb), 0);
}

// A scene saved while the pattern grows (its ring partly full) and its colours
// drift keeps the view: `quillow-export --scene FILE` draws the frame the
// saving viewer draws next, as the viewer does on opening it; at speed 0 it
// is the pattern as saved, not regrown.
TEST(ExportAgainstTheViewer, SavedViewPngIsTheViewersNextFrame) {
    for (const double speed : {0.1, 0.0}) {
        SCOPED_TRACE(speed);
        ProgramDriver driver;
        Quillow& q = driver.program();
        driver.show();
        ASSERT_TRUE(driver.runFrames(500));
        q.surface.setGrowthSpeed(speed);
        q.surface.setPeriodStep(0.002);
        ASSERT_TRUE(driver.runFrames(2));
        ASSERT_GT(q.surface.points.size(), 1000);
        ASSERT_LT(q.surface.points.size(), 4000);
        const std::optional<int> differing = nextFrameAgainstExport(driver, "saved");
        ASSERT_TRUE(differing);
        EXPECT_EQ(*differing, 0);
    }
}

// The one frame function that the export and the tests' yardstick draw
// through, given the running viewer's own state in the viewer's own window,
// draws the viewer's frame pixel for pixel: a background from the palette,
// the camera where an orbit left it, a half-grown pattern drawn from arrays.
// A pass that the viewer gains, loses or reorders, and not the export, shows
// here at once.
TEST(ExportAgainstTheViewer, StillFrameOfTheViewersStateIsTheViewersFrame) {
    ProgramDriver driver;
    Quillow& q = driver.program();
    driver.show();
    q.palette.backgroundColour(Vec<float, 3>(0.9f, 0.4f, 0.1f));
    ASSERT_TRUE(driver.runFrames(300));
    driver.mouse(1, true, 500, 300);
    driver.mouse(0, false, 580, 340);
    ASSERT_TRUE(driver.runFrames(10));
    driver.mouse(1, false, 580, 340);
    q.surface.setGrowthSpeed(0.0);
    q.surface.setPeriodStep(0.0);
    FrameGrab viewer;
    viewer.width = q.glView->w();
    viewer.height = q.glView->h();
    q.glView->drawFrame.connect(&viewer, &FrameGrab::onFrame);
    ASSERT_TRUE(driver.runFrames(1));
    q.glView->drawFrame.disconnect(&viewer);
    ASSERT_GT(q.surface.points.size(), 1000);
    ASSERT_LT(q.surface.points.size(), q.surface.points.count());
    ASSERT_EQ(q.surface.drawing, FibSurface::Drawing::arrays);
    const Coord view = q.camera.getCoord();
    ASSERT_GT(std::abs(view.hpr[0]), 0.05);  // turned away from the start-up heading

    q.glView->make_current();
    // What the viewer's frame leaves set goes back to a fresh context's state
    // (as the export's context starts), so the still frame must set it all.
    glViewport(0, 0, 1, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHT0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (const GLenum matrix : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(matrix);
        glLoadIdentity();
    }
    const Vec<float, 4>& c = q.clearBuffers.colour;
    StillFrame(Vec<float, 3>(c[0], c[1], c[2]), view).draw(viewer.width, viewer.height, [&] {
        q.surface.drawPrimitives();
    });
    FrameGrab still;
    still.width = viewer.width;
    still.height = viewer.height;
    still.onFrame();
    ASSERT_EQ(still.rgb.size(), viewer.rgb.size());
    EXPECT_EQ(differingPixels(still.rgb, viewer.rgb), 0);
    // A picture worth comparing: the pattern over the palette's background.
    int background = 0;
    for (std::size_t i = 0; i < viewer.rgb.size(); i += 3)
        background += viewer.rgb[i] == 230 && viewer.rgb[i + 1] == 102 && viewer.rgb[i + 2] == 26;
    EXPECT_GT(background, int(viewer.rgb.size() / 3 / 4));
    EXPECT_LT(background, int(viewer.rgb.size() / 3 * 3 / 4));
}

// Marker colours leave the figures around the centre (adaptive spirals) in
// the fixed colour the scene keeps: the export shows it where the viewer
// does, not the start-up colour.
TEST(ExportAgainstTheViewer, MarkerSceneKeepsItsFixedColourAtTheCentre) {
    ProgramDriver driver;
    Quillow& q = driver.program();
    driver.show();
    ASSERT_TRUE(driver.runFrames(500));
    Scene s = q.sceneFiles.currentScene();
    ASSERT_TRUE(s.adaptive);
    s.growthSpeed = 0.0;
    s.periodStep = 0.0;
    s.lineStyle = {true, Scene::ColourMode::Marker, {0.9f, 0.2f, 0.1f}, 0.5};
    s.polygonStyle = {true, Scene::ColourMode::Marker, {0.1f, 0.8f, 0.3f}, 0.0};
    q.sceneFiles.apply(s);
    const std::optional<int> differing = nextFrameAgainstExport(driver, "marker");
    ASSERT_TRUE(differing);
    EXPECT_EQ(*differing, 0);
}

// On the plane the lines, points and polygons lie in one plane, and only the
// polygon offset, counted in steps of the depth buffer, keeps the polygons
// behind the lines and points: with a deeper buffer in the window than off
// screen, the viewer's polygons cut into its lines and points where the
// export's do not. Both buffers alike, each plane scene is the same picture.
TEST(ExportAgainstTheViewer, PlaneScenesAreTheViewersNextFrame) {
    struct Case {
        const char* name;
        double speed;  // the growth (and the colour drift) of the saved view
        std::function<void(Scene&)> settings;
    };
    const Case cases[] = {
        {"default", 0.0, [](Scene&) {}},
        {"growing", 0.1, [](Scene&) {}},
        {"marker-flat-polygons", 0.0,
         [](Scene& s) {
             s.adaptive = false;
             s.lineSpiralMask = (1u << 6) | (1u << 7) | (1u << 8);  // 21, 34, 55
             s.polygonSpiralMask = 1u << 7;                         // 34
             s.lineStyle.mode = Scene::ColourMode::Marker;
             s.polygonStyle.mode = Scene::ColourMode::Marker;
             s.flatPolygons = true;
         }},
        {"oblique-wide", 0.1,
         [](Scene& s) {
             s.lineStyle = {true, Scene::ColourMode::Flow, {1.0f, 1.0f, 1.0f}, 0.4};
             s.pointStyle.mode = Scene::ColourMode::Flow;
             s.pointSize = 5;
             s.lineWidth = 2;
             s.flatLines = true;
             s.centre = {0.2, 0.1, 0.0};
             s.eye = {1.4, -1.2, 1.3};
         }},
        {"unlit-natural", 0.0,
         [](Scene& s) {
             s.density = Scene::Density::Natural;
             s.lighting = false;
             s.polygonStyle = {true, Scene::ColourMode::Fixed, {1.0f, 1.0f, 1.0f}, 0.0};
         }},
    };
    ProgramDriver driver;
    Quillow& q = driver.program();
    driver.show();
    ASSERT_TRUE(driver.runFrames(600, 300.0));
    const Scene grown = q.sceneFiles.currentScene();
    ASSERT_TRUE(grown.growth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s = grown;
        s.sphere = false;
        s.growthSpeed = c.speed;
        s.periodStep = c.speed > 0.0 ? 0.002 : 0.0;
        c.settings(s);
        q.sceneFiles.apply(s);
        ASSERT_TRUE(driver.runFrames(2));
        // All three drawn, over a ring still growing (its centre's small
        // figures and its edge alike).
        ASSERT_TRUE(q.surface.pointsVisible && q.surface.linesVisible && q.surface.polygonsVisible);
        ASSERT_GT(q.surface.points.size(), 2000);
        ASSERT_LT(q.surface.points.size(), q.surface.points.count());
        const std::optional<int> differing = nextFrameAgainstExport(driver, c.name);
        ASSERT_TRUE(differing);
        EXPECT_EQ(*differing, 0);
    }
}

}  // namespace
