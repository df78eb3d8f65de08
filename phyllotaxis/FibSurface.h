// The phyllotaxis pattern of the running program: owns the point set and the
// adaptive spiral families, holds every drawing setting, grows the pattern
// once per frame and draws it (from vertex arrays, or in immediate mode).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "phyllotaxis/FibPointSet.h"
#include "phyllotaxis/SpiralFamily.h"
#include "sigslot/sigslot.h"
#include "view/Vec.h"

class ArrayGL;
class PrimitiveRecorder;

class FibSurface : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FibSurface();
    ~FibSurface();
    FibSurface(const FibSurface&) = delete;
    FibSurface& operator=(const FibSurface&) = delete;

    // How the passes reach GL: gathered into vertex arrays and drawn in runs
    // (what the viewer chooses), or one immediate-mode call per vertex, the
    // stream the passes are written as (kept to compare with, and as a
    // fallback).
    enum class Drawing { arrays, immediate };

    // Slots. The six marked (U) run the update at the end.
    void draw();
    void setPointCount(int n);         // (U)
    void setSphereMapping(bool on);    // (U)
    void setAdaptiveSpirals(bool on);  // (U)
    void setDensityUniform();          // (U)
    void setDensityNatural();          // (U)
    void setSlowCentralGrowth();       // (U)
    // The divergence angle in degrees, (0, 180]; anything else is ignored.
    // Re-places the whole pattern and finds its families at once, without
    // ageing it: growth goes on from there.
    void setDivergence(double degrees);
    void getDivergence(double& degrees) { degrees = points.divergence().degrees(); }
    void setPointsVisible(bool on);
    void setLinesVisible(bool on);
    void setPolygonsVisible(bool on);
    void setLineSpiralMask(unsigned mask);
    void getLineSpiralMask(unsigned& mask);
    void setPolygonSpiralMask(unsigned mask);
    void getPolygonSpiralMask(unsigned& mask);
    void setPeriod(double p);
    void setPeriodStep(double s);
    void setOrigin(double o);  // the palette's "Origen": not implemented, ignored
    void usePointColourFlow();
    void setPointColour(Vec<float, 3> c);
    void setPointFlowOffset(double o);
    void useLineColourFlow();
    void useLineMarkerColour();
    void setLineColour(Vec<float, 3> c);
    void setLineFlowOffset(double o);
    void setLineFlatShading(bool flat);
    void usePolygonColourFlow();
    void usePolygonMarkerColour();
    void setPolygonColour(Vec<float, 3> c);
    void setPolygonFlowOffset(double o);
    void setPolygonFlatShading(bool flat);
    void setPointSize(double fraction);
    void setLineWidth(double fraction);
    // The drawn-into view's pixels per toolkit unit (see pixelScale).
    void setPixelScale(float scale);
    // The renderer's GL_POINT_SIZE_RANGE and GL_LINE_WIDTH_RANGE, for a
    // caller that read them before the first draw (the viewer opens a scene
    // given on its command line before a frame is drawn): sizes sent since,
    // and from now on, are pixels at once rather than at the next draw.
    void useSizeRanges(const float point[2], const float line[2]);
    void setGrowthSpeed(double v);
    void restartGrowth();
    // The pattern as it stood at `growth` (a saved scene's): placed and its
    // families found at once, without ageing, so the next draw shows it as
    // it was and growth goes on from there.
    void restoreGrowth(const GrowthState& growth);
    void setLighting(bool on);

    // Model operations.
    void update();
    // Brings the surface to what draw() draws in its `frames`-th call from
    // now (frames >= 1) without drawing the frames before: an update per frame
    // while growthSpeed != 0, and the period advanced after each earlier
    // frame. The points are placed and the families searched once, after the
    // last update; both start from scratch in every update, so the state is
    // the one those draws would leave. With untilFull, stops at the first
    // frame whose update leaves the ring full. Returns the frame reached.
    int prepareFrame(int frames, bool untilFull = false);
    void rebuildFamilies();
    bool extendFamilies();

    // Drawing operations (called by draw()), through `drawing`.
    void drawPrimitives() const;  // lines, points, polygons with their render state
    // The same calls, kept by a recorder instead of drawn.
    void drawPrimitives(PrimitiveRecorder& recorder) const;
    // Forwarders kept as the surface's drawing interface; nothing calls them
    // (the frame uses draw(), the SVG path drawPrimitives(recorder)).
    void drawPoints();
    void drawFixedLines();
    void drawFixedPolygons();
    void drawCentreLines();
    void drawFamilyLines();
    void drawCentrePolygons();
    void drawFamilyPolygons();
    void setMarkerColour(int k, int shade);
    static bool fibonacciWordBit(unsigned n);

    sigslot::signal1<double> periodChanged;

    // Plain data, readable from outside.
    std::int32_t requestedCount = -1;  // below 2: no request
    bool sphere = true;
    bool adaptive = true;
    bool pointFlow = false;
    Vec<float, 3> pointColour{1.0f, 0.0f, 0.0f};
    double pointFlowOffset = 0.0;
    bool pointLighting = true;
    bool lineFlow = false;
    bool lineMarker = false;
    Vec<float, 3> lineColour{0.0f, 0.0f, 0.0f};
    double lineFlowOffset = 0.5;
    bool lineLighting = true;
    bool lineFlat = false;
    bool polygonFlow = true;
    bool polygonMarker = false;
    Vec<float, 3> polygonColour{1.0f, 1.0f, 1.0f};
    double polygonFlowOffset = 0.0;
    bool polygonLighting = true;
    bool polygonFlat = false;
    std::uint32_t polygonSpiralMask = 256;  // bit b: family with step F(b + 2)
    std::uint32_t lineSpiralMask = 896;
    std::int32_t pointSize = 3;  // pixels
    std::int32_t lineWidth = 1;  // pixels
    // Pixels per toolkit unit of the view drawn into: 2 on a screen at 200 %,
    // where the sizes above are drawn twice as large so the picture keeps its
    // look. Not a setting of the scene: pictures off screen keep 1.
    float pixelScale = 1.0f;
    double growthSpeed = 0.1;  // 0..1
    FibPointSet points;
    std::vector<SpiralFamily> families;
    bool pointsVisible = true;
    bool linesVisible = true;
    bool polygonsVisible = true;
    double period = 0.618;
    double periodStep = 0.000001;
    Drawing drawing = Drawing::immediate;

  private:
    // The implementation's size ranges are read (and cached) only inside
    // draw(), where a context is current; a fraction that arrives before then
    // waits here and is converted at the next draw().
    void readSizeRanges();
    std::optional<double> pendingPointSize_;
    std::optional<double> pendingLineWidth_;
    float pointSizeRange_[2] = {0.0f, 0.0f};  // cached GL_POINT_SIZE_RANGE; 0: not read
    float lineWidthRange_[2] = {0.0f, 0.0f};  // cached GL_LINE_WIDTH_RANGE; 0: not read
    // The array target's arrays, kept from frame to frame; made at first use.
    mutable std::unique_ptr<ArrayGL> arrays_;
};
