// Everything a scene file keeps: each setting the control palette can change,
// the trackball's camera, and what the view shows now (the colour period as
// it has drifted, the growth of the pattern), as the model holds them. A
// default Scene is the program's start-up state; a scene without the view's
// state (an older file) is regrown from nothing when it is opened.
#pragma once

#include <cstdint>
#include <optional>

#include "phyllotaxis/DivergenceAngle.h"
#include "phyllotaxis/GrowthState.h"
#include "view/Vec.h"

struct Scene {
    enum class Density { Uniform, Natural, Slow };
    // How a primitive is coloured. The fixed colour is kept in every mode,
    // as the model keeps it. Points have no marker colours.
    enum class ColourMode { Fixed, Flow, Marker };

    struct Style {
        bool shown = true;
        ColourMode mode = ColourMode::Fixed;
        Vec<float, 3> colour;     // red, green, blue in 0..1
        double flowOffset = 0.0;  // 0..1

        bool operator==(const Style&) const = default;
    };

    // The pattern.
    int pointCount = 4181;  // 50..99999
    bool sphere = true;
    Density density = Density::Uniform;
    bool adaptive = true;
    // Degrees between consecutive points, (0, 180]; the golden angle exactly.
    double divergence = DivergenceAngle::kGoldenDegrees;
    // Bit b: the family with the angle's step b + 2 (F(b + 2) at the golden
    // angle), b < 16.
    std::uint32_t lineSpiralMask = 896;
    std::uint32_t polygonSpiralMask = 256;  // exactly one such bit
    double growthSpeed = 0.1;               // 0..1
    // Where the growth stood; none: regrown from an empty ring.
    std::optional<GrowthState> growth;

    // The drawing.
    Style pointStyle{true, ColourMode::Fixed, {1.0f, 0.0f, 0.0f}, 0.0};
    Style lineStyle{true, ColourMode::Fixed, {0.0f, 0.0f, 0.0f}, 0.5};
    Style polygonStyle{true, ColourMode::Flow, {1.0f, 1.0f, 1.0f}, 0.0};
    int pointSize = 3;  // pixels
    int lineWidth = 1;  // pixels
    bool flatLines = false;
    bool flatPolygons = false;
    bool lighting = true;
    Vec<float, 3> background{0.5f, 0.7f, 0.9f};

    // The colour period: "Inicial", "Incr." (per frame), "Origen", "OSD".
    double period = 0.618;  // 0..1000
    // The period the next frame uses, after its drift; none: "Inicial".
    std::optional<double> currentPeriod;  // -1e9..1e9
    double periodStep = 0.000001;         // -1..1
    double periodOrigin = 0.0;            // 0..1
    bool overlay = false;

    // The trackball: the point it orbits and looks at, and the eye.
    Vec<double, 3> centre{0.0, 0.0, 0.0};
    Vec<double, 3> eye{0.0, 0.0, 3.0};

    bool operator==(const Scene&) const = default;
};
