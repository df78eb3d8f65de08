/*
 * The model half of FibSurface keeps the point set in step with the requested count and growth
 * speed, ages it once per frame, and searches the spiral families again after every placement.
 * Most setters only store a drawing setting, while the (U) slots and update() also re-apply the
 * count and advance the ring. Point and line sizes arrive as fractions of the implementation's
 * ranges, which are read only inside draw(), so a fraction sent earlier waits in a pending slot.
 * draw() reads the ranges, updates while growing, draws the passes, then steps the period and
 * signals it.
 */
#include "phyllotaxis/FibSurface.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "phyllotaxis/ArrayGL.h"

namespace {

// x of the way from the smallest to the largest size, truncated to pixels.
// A NaN fraction changes nothing; huge ones saturate instead of overflowing.
std::int32_t sizeFromFraction(double x, const float range[2], std::int32_t current) {
    // A linear blend of the range's ends, with no clamp on x. For example, x = 0.5 over {1, 63}
    // gives 32, x = 0 gives 1 and x = 1 gives 63.
    const double value = x * range[1] + (1.0 - x) * range[0];
    if (std::isnan(value)) return current;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// The sphere and the uniform density are set before update(), so the first placement uses them.
// requestedCount is still -1 here, so setCount ignores it and the default capacity stays.
FibSurface::FibSurface() {
    points.setSphere();
    points.setUniformDensity();
    update();
}

FibSurface::~FibSurface() = default;

void FibSurface::update() {
    points.setCount(requestedCount);
    // setCount runs first, so the step scales with the new capacity. With 4181 points and speed
    // 0.1, each update ages the ring by about 4.181 births.
    points.advance(points.count() * (growthSpeed * 0.01));
    rebuildFamilies();
}

int FibSurface::prepareFrame(int frames, bool untilFull) {
    int frame = 0;
    bool grew = false;
    while (frame < frames) {
        ++frame;
        // The period moves only between frames, as draw() steps it after drawing, so frames = 1
        // leaves it unchanged.
        if (frame > 1) period += periodStep;
        if (growthSpeed != 0.0) {
            points.setCount(requestedCount);
            // This only ages the ring. Placement and the family search wait until after the loop,
            // since both start from scratch and only the last result counts.
            points.age(points.count() * (growthSpeed * 0.01));
            grew = true;
        }
        if (untilFull && points.size() == points.count()) break;
    }
    // When growthSpeed was 0 in every frame, nothing aged, so the positions and families are left
    // as they were.
    if (grew) {
        points.advance(0.0);  // places without ageing
        rebuildFamilies();
    }
    return frame;
}

void FibSurface::rebuildFamilies() {
    ::rebuildFamilies(families, points);
}

bool FibSurface::extendFamilies() {
    return ::extendFamilies(families, points);
}

void FibSurface::setPixelScale(float scale) {
    if (scale > 0.0f) pixelScale = scale;
}

void FibSurface::draw() {
    readSizeRanges();
    if (growthSpeed != 0.0) update();
    drawPrimitives();
    period += periodStep;
    periodChanged(period);
}

void FibSurface::readSizeRanges() {
    float point[2] = {0.0f, 0.0f}, line[2] = {0.0f, 0.0f};
    // A lower bound of 0 marks a range as unread. It is queried here, where a context is current,
    // and kept afterwards.
    if (pointSizeRange_[0] == 0.0f) glGetFloatv(GL_POINT_SIZE_RANGE, point);
    if (lineWidthRange_[0] == 0.0f) glGetFloatv(GL_LINE_WIDTH_RANGE, line);
    useSizeRanges(point, line);
}

void FibSurface::useSizeRanges(const float point[2], const float line[2]) {
    // The incoming ranges are copied only while unset, so a range given earlier is kept. A pending
    // fraction is converted once its range is known, then cleared.
    if (pointSizeRange_[0] == 0.0f) std::copy_n(point, 2, pointSizeRange_);
    if (lineWidthRange_[0] == 0.0f) std::copy_n(line, 2, lineWidthRange_);
    if (pendingPointSize_) {
        pointSize = sizeFromFraction(*pendingPointSize_, pointSizeRange_, pointSize);
        pendingPointSize_.reset();
    }
    if (pendingLineWidth_) {
        lineWidth = sizeFromFraction(*pendingLineWidth_, lineWidthRange_, lineWidth);
        pendingLineWidth_.reset();
    }
}

void FibSurface::setPointSize(double fraction) {
    if (pointSizeRange_[0] == 0.0f)
        pendingPointSize_ = fraction;
    else
        pointSize = sizeFromFraction(fraction, pointSizeRange_, pointSize);
}

void FibSurface::setLineWidth(double fraction) {
    if (lineWidthRange_[0] == 0.0f)
        pendingLineWidth_ = fraction;
    else
        lineWidth = sizeFromFraction(fraction, lineWidthRange_, lineWidth);
}

void FibSurface::setPointCount(int n) {
    requestedCount = n;
    update();
}

void FibSurface::setSphereMapping(bool on) {
    sphere = on;
    if (on)
        points.setSphere();
    else
        points.setPlane();
    update();
}

void FibSurface::setAdaptiveSpirals(bool on) {
    adaptive = on;
    update();
}

void FibSurface::setDensityUniform() {
    points.setUniformDensity();
    update();
}

void FibSurface::setDensityNatural() {
    points.setNaturalDensity();
    update();
}

void FibSurface::setSlowCentralGrowth() {
    points.setSlowCentre();
    update();
}

void FibSurface::setDivergence(double degrees) {
    // An equal angle returns early, so re-sending the current value neither re-places the points
    // nor rebuilds the families.
    if (!DivergenceAngle::valid(degrees) || degrees == points.divergence().degrees()) return;
    points.setDivergence(DivergenceAngle(degrees));
    points.advance(0.0);
    rebuildFamilies();
}

void FibSurface::setPointsVisible(bool on) {
    pointsVisible = on;
}
void FibSurface::setLinesVisible(bool on) {
    linesVisible = on;
}
void FibSurface::setPolygonsVisible(bool on) {
    polygonsVisible = on;
}
void FibSurface::setLineSpiralMask(unsigned mask) {
    lineSpiralMask = mask;
}
void FibSurface::getLineSpiralMask(unsigned& mask) {
    mask = lineSpiralMask;
}
void FibSurface::setPolygonSpiralMask(unsigned mask) {
    polygonSpiralMask = mask;
}
void FibSurface::getPolygonSpiralMask(unsigned& mask) {
    mask = polygonSpiralMask;
}
void FibSurface::setPeriod(double p) {
    period = p;
}
void FibSurface::setPeriodStep(double s) {
    periodStep = s;
}
void FibSurface::setOrigin(double) {}

void FibSurface::usePointColourFlow() {
    pointFlow = true;
}

void FibSurface::setPointColour(Vec<float, 3> c) {
    pointFlow = false;
    pointColour = c;
}

void FibSurface::setPointFlowOffset(double o) {
    pointFlowOffset = o;
}

void FibSurface::useLineColourFlow() {
    lineFlow = true;
    lineMarker = false;
}

void FibSurface::useLineMarkerColour() {
    lineFlow = false;
    lineMarker = true;
}

void FibSurface::setLineColour(Vec<float, 3> c) {
    lineFlow = false;
    lineMarker = false;
    lineColour = c;
}

void FibSurface::setLineFlowOffset(double o) {
    lineFlowOffset = o;
}
void FibSurface::setLineFlatShading(bool flat) {
    lineFlat = flat;
}

void FibSurface::usePolygonColourFlow() {
    polygonFlow = true;
    polygonMarker = false;
}

void FibSurface::usePolygonMarkerColour() {
    polygonFlow = false;
    polygonMarker = true;
}

void FibSurface::setPolygonColour(Vec<float, 3> c) {
    polygonFlow = false;
    polygonMarker = false;
    polygonColour = c;
}

void FibSurface::setPolygonFlowOffset(double o) {
    polygonFlowOffset = o;
}
void FibSurface::setPolygonFlatShading(bool flat) {
    polygonFlat = flat;
}

void FibSurface::setGrowthSpeed(double v) {
    // Clamped into 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
    growthSpeed = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
}

void FibSurface::restartGrowth() {
    points.restart();
    // The families of the empty pattern: growth may be frozen, and the next
    // frame must not follow the old pattern's families past the live points.
    rebuildFamilies();
}

void FibSurface::restoreGrowth(const GrowthState& growth) {
    points.setGrowth(growth);
    points.advance(0.0);
    rebuildFamilies();
}

void FibSurface::setLighting(bool on) {
    pointLighting = on;
    lineLighting = on;
    polygonLighting = on;
}
