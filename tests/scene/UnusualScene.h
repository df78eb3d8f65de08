// A scene with every field away from its start-up value, for the tests of
// the scene's text and of the model.
#pragma once

#include "scene/Scene.h"

inline Scene unusual() {
    Scene s;
    s.pointCount = 1597;
    s.sphere = false;
    s.density = Scene::Density::Slow;
    s.adaptive = false;
    s.divergence = DivergenceAngle::kLucasDegrees;
    s.lineSpiralMask = (1u << 0) | (1u << 5) | (1u << 15);
    s.polygonSpiralMask = 1u << 3;
    s.growthSpeed = 0.0625;
    s.growth = GrowthState{1234, -2147483000, -0.375};  // numbers past 2^31 wrap
    s.pointStyle = {false, Scene::ColourMode::Flow, {0.2f, 0.4f, 0.6f}, 0.25};
    s.lineStyle = {false, Scene::ColourMode::Marker, {1.0f / 255, 128.0f / 255, 1.0f}, 0.75};
    s.polygonStyle = {false, Scene::ColourMode::Fixed, {0.1f, 0.7f, 0.9f}, 0.125};
    s.pointSize = 17;
    s.lineWidth = 5;
    s.flatLines = s.flatPolygons = true;
    s.lighting = false;
    s.background = {0.0f, 0.3f, 1.0f};
    s.period = 1.25;
    s.currentPeriod = -123456.789;  // drifted far below "Inicial"
    s.periodStep = -0.000003;
    s.periodOrigin = 0.5;
    s.overlay = true;
    s.centre = {0.1, -0.2, 0.3};
    s.eye = {1.0 / 3.0, 2.5, -1e-7};
    return s;
}
