// A scene and the running model: whatever a scene holds, applied to a model
// it reads back the same, so neither direction can lose or mistranslate a
// setting. A scene without the view's state comes back regrown from nothing
// with the period at "Inicial".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phyllotaxis/FibSurface.h"
#include "scene/SceneFile.h"
#include "scene/SceneModel.h"
#include "tests/scene/UnusualScene.h"
#include "view/SyncView.h"
#include "view/TrackView.h"

namespace {

// The model parts as the viewer has them, each fresh.
struct Model {
    FibSurface surface;
    Vec<float, 4> clearColour;
    bool overlay = false;
    TrackView trackView;
    SyncView syncView;
    SceneModel scene{surface, clearColour, overlay, trackView, syncView, 0.0, 0.0};
};

// Between them, every field away from its default, every density and colour
// mode, and the ends of the ranges a scene file allows.
std::vector<std::pair<std::string, Scene>> scenes() {
    std::vector<std::pair<std::string, Scene>> table;
    Scene s;
    // A saved empty ring comes back with its first point, as every placement
    // makes it: the smallest growth that reads back as it was is one point.
    s.growth = GrowthState{1, 0, 0.0};
    s.currentPeriod = s.period;
    table.emplace_back("defaults, just restarted", s);

    s = unusual();
    table.emplace_back("every field changed", s);

    s.density = Scene::Density::Natural;
    s.pointStyle = {true, Scene::ColourMode::Fixed, {0.5f, 0.25f, 0.0f}, 1.0};
    s.lineStyle = {true, Scene::ColourMode::Flow, {0.0f, 1.0f, 0.0f}, 0.0};
    s.polygonStyle = {true, Scene::ColourMode::Marker, {0.3f, 0.3f, 0.3f}, 0.9};
    s.flatLines = false;
    table.emplace_back("the other modes", s);

    s.pointCount = 99999;
    s.divergence = 180.0;
    s.lineSpiralMask = 0xffffu;
    s.polygonSpiralMask = 1u << 15;
    s.growthSpeed = 0.0;  // frozen, with its growth kept
    s.growth = GrowthState{99999, 2147483647, -1.0};
    s.pointSize = 64;
    s.lineWidth = 64;
    s.period = 1000.0;
    s.currentPeriod = 1e9;
    s.periodStep = 1.0;
    s.periodOrigin = 1.0;
    table.emplace_back("highest ends", s);

    s.pointCount = 50;
    s.divergence = 1e-6;
    s.sphere = true;
    s.adaptive = true;
    s.lineSpiralMask = 0;
    s.polygonSpiralMask = 1u;
    s.growthSpeed = 1.0;
    s.growth = GrowthState{50, 0, 0.0};
    s.pointSize = 1;
    s.lineWidth = 1;
    s.period = 0.0;
    s.currentPeriod = -1e9;
    s.periodStep = -1.0;
    s.periodOrigin = 0.0;
    s.background = {1.0f, 1.0f, 1.0f};
    s.centre = {-5.0, 5.0, 0.0};
    s.eye = {-5.0, 5.0, 1e-3};
    table.emplace_back("lowest ends", s);
    return table;
}

TEST(SceneModel, EveryFieldReadsBackAsApplied) {
    for (const auto& [name, scene] : scenes()) {
        SCOPED_TRACE(name);
        Model model;
        model.scene.apply(scene);
        const Scene back = model.scene.current();
        EXPECT_TRUE(back == scene) << SceneFile::text(back) << SceneFile::text(scene);
        // Applied again over a changed model, it reads back the same.
        Model other;
        other.scene.apply(scenes()[1].second);
        other.scene.apply(scene);
        EXPECT_TRUE(other.scene.current() == scene) << name;
    }
}

// An older file keeps neither the growth nor the drifted period: the pattern
// starts again from an empty ring, at the period "Inicial".
TEST(SceneModel, SceneWithoutTheViewsStateIsRegrownAtTheInitialPeriod) {
    for (auto [name, scene] : scenes()) {
        SCOPED_TRACE(name);
        scene.growth.reset();
        scene.currentPeriod.reset();
        Model model;
        model.scene.apply(scene);
        Scene expected = scene;
        expected.growth = GrowthState{};
        expected.currentPeriod = scene.period;
        const Scene back = model.scene.current();
        EXPECT_TRUE(back == expected) << SceneFile::text(back) << SceneFile::text(expected);
        EXPECT_EQ(model.surface.points.size(), 0);
    }
}

}  // namespace
