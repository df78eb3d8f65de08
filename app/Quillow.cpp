#include "app/Quillow.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include <algorithm>
#include <cstdio>

#include "app/StaticObjects.h"
#include "ui/FileDialogs.h"
#include "view/Coord.h"

void Quillow::chooseVisual() {
    // Double buffer, alpha, depth and stencil (the stencil for the view's
    // 24-bit depth buffer: FltkAdaptor::kMode). Bit 1024 would ask this
    // toolkit for a core profile without immediate mode, so it is not passed.
    Fl::gl_visual(FL_DOUBLE | FL_ALPHA | FL_DEPTH | FL_STENCIL);
}

// The palette's signals must be connected before the main window is built,
// because building it sends the initial point count to the surface.
Fl_Window* Quillow::buildFront(const std::function<void(ControlPalette&)>& beforeWindows) {
    // The numbers in the comments (// 1 ... // 60) are the rows of the wiring
    // table in docs/architecture.md: every fifth connection, in the order made.
    ControlPalette& p = palette;
    FibSurface& s = surface;
    p.backgroundColour.connect(&clearBuffers, &ClearBuffers::setColour);  // 1
    p.pointCount.connect(&s, &FibSurface::setPointCount);
    p.sphereMapping.connect(&s, &FibSurface::setSphereMapping);
    p.adaptiveSpirals.connect(&s, &FibSurface::setAdaptiveSpirals);
    p.densityUniform.connect(&s, &FibSurface::setDensityUniform);  // 5
    p.densityNatural.connect(&s, &FibSurface::setDensityNatural);
    p.slowCentralGrowth.connect(&s, &FibSurface::setSlowCentralGrowth);
    p.showPoints.connect(&s, &FibSurface::setPointsVisible);
    p.showLines.connect(&s, &FibSurface::setLinesVisible);
    p.showPolygons.connect(&s, &FibSurface::setPolygonsVisible);  // 10
    p.queryPolygonSpiralMask.connect(&s, &FibSurface::getPolygonSpiralMask);
    p.polygonSpiralMask.connect(&s, &FibSurface::setPolygonSpiralMask);
    p.queryLineSpiralMask.connect(&s, &FibSurface::getLineSpiralMask);
    p.lineSpiralMask.connect(&s, &FibSurface::setLineSpiralMask);
    p.pointColourFlow.connect(&s, &FibSurface::usePointColourFlow);  // 15
    p.pointColour.connect(&s, &FibSurface::setPointColour);
    p.pointFlowOffset.connect(&s, &FibSurface::setPointFlowOffset);
    p.lineColourFlow.connect(&s, &FibSurface::useLineColourFlow);
    p.lineMarkerColour.connect(&s, &FibSurface::useLineMarkerColour);
    p.lineColour.connect(&s, &FibSurface::setLineColour);  // 20
    p.lineFlowOffset.connect(&s, &FibSurface::setLineFlowOffset);
    p.flatLineShading.connect(&s, &FibSurface::setLineFlatShading);
    p.polygonColourFlow.connect(&s, &FibSurface::usePolygonColourFlow);
    p.polygonMarkerColour.connect(&s, &FibSurface::usePolygonMarkerColour);
    p.polygonColour.connect(&s, &FibSurface::setPolygonColour);  // 25
    p.polygonFlowOffset.connect(&s, &FibSurface::setPolygonFlowOffset);
    p.flatPolygonShading.connect(&s, &FibSurface::setPolygonFlatShading);
    p.colourPeriod.connect(&s, &FibSurface::setPeriod);
    p.colourPeriodStep.connect(&s, &FibSurface::setPeriodStep);
    p.colourPeriodOrigin.connect(&s, &FibSurface::setOrigin);  // 30
    p.pointSize.connect(&s, &FibSurface::setPointSize);
    p.lineWidth.connect(&s, &FibSurface::setLineWidth);
    p.growthSpeed.connect(&s, &FibSurface::setGrowthSpeed);
    p.restartGrowth.connect(&s, &FibSurface::restartGrowth);
    p.lighting.connect(&s, &FibSurface::setLighting);  // 35
    p.showPeriodOverlay.connect(&smallOSD, &SmallOSD::setVisible);
    if (beforeWindows) beforeWindows(p);

    // Builds the main window and the palette and sends the initial point
    // count: the only emission at start-up.
    return palette.makeMainWindow();
}

Quillow::Quillow(const std::function<void(ControlPalette&)>& beforeWindows)
    : mainWindow(buildFront(beforeWindows)),
      glView(palette.glView),
      sceneFiles(palette, surface, clearBuffers, smallOSD, syncView, trackView, *glView),
      windowPlace(*mainWindow),
      analysisFeed(surface, palette) {
    glView->pixelScale.connect(&surface, &FibSurface::setPixelScale);
    glView->drawFrame.connect(&vsyncHack, &VSyncHack::apply);  // 37
    glView->drawFrame.connect(&channel, &Channel::run);
    glView->drawFrame.connect(&smallOSD, &SmallOSD::draw);
    surface.periodChanged.connect(&smallOSD, &SmallOSD::setPeriod);  // 40
    glView->mouseEvent.connect(&mouseMUX, &MouseMUX::handleMouse);
    clearBuffers.colour = Vec<float, 4>(0.5f, 0.7f, 0.9f, 0.0f);  // set directly: no emission
    channel.clearPass.connect(&clearBuffers, &ClearBuffers::clear);
    channel.projectionPass.connect(&camera, &Cam3d::applyProjection);
    channel.viewPass.connect(&camera, &Cam3d::applyView);
    channel.timePass.connect(&clock, &FrameClock::tick);  // 45
    channel.lightPass.connect(&myLight, &MyLight::apply);
    clock.ticked.connect(&syncView, &SyncView::onTick);
    // The start-up viewpoint: 3 units above the pattern. The trackball
    // recomputes the angles from the position at its first step.
    syncView.setCoord(kStartView);
    syncView.viewChanged.connect(&camera, &Cam3d::setCoord);
    syncView.advance.connect(&syncViewMUX, &SyncViewMUX::step);
    syncViewMUX.viewOut.connect(&syncView, &SyncView::update);  // 50
    syncViewMUX.out1.connect(&trackView, &TrackView::step);
    syncViewMUX.out2.connect(&freeFly, &FreeFly::step);
    trackView.viewOut.connect(&syncViewMUX, &SyncViewMUX::relay);
    freeFly.viewOut.connect(&syncViewMUX, &SyncViewMUX::relay);
    freeFlyInput.motionOut.connect(&freeFly, &FreeFly::setMotion);  // 55
    mouseMUX.out1.connect(&dragBox, &DragBox::handleMouse);
    mouseMUX.out2.connect(&freeFlyInput, &FreeFlyInput::handleMouse);
    dragBox.LDrag.connect(&trackView, &TrackView::orbit);
    dragBox.MDrag.connect(&trackView, &TrackView::pan);
    dragBox.RDrag.connect(&trackView, &TrackView::zoom);  // 60
    // A graphics card's driver takes vertex arrays for a fraction of the CPU
    // time that one call per vertex costs; the picture is the same.
    surface.drawing = FibSurface::Drawing::arrays;
    channel.scenePass.connect(&surface, &FibSurface::draw);

    // The "Análisis" window's angle (its chart comes through analysisFeed).
    palette.divergence.connect(&surface, &FibSurface::setDivergence);
    palette.queryDivergence.connect(&surface, &FibSurface::getDivergence);

    // The file menu. The export reads a frame after everything is drawn.
    palette.openRequested.connect(&sceneFiles, &SceneFiles::open);
    palette.saveRequested.connect(&sceneFiles, &SceneFiles::save);
    palette.saveAsRequested.connect(&sceneFiles, &SceneFiles::saveAs);
    palette.exportImageRequested.connect(&sceneFiles, &SceneFiles::exportImage);
    palette.exportChartRequested.connect(&sceneFiles, &SceneFiles::exportChart);
    palette.exportVideoRequested.connect(&sceneFiles, &SceneFiles::exportVideo);
    palette.queryLeave.connect(&sceneFiles, &SceneFiles::queryLeave);
    palette.queryLeave.connect(&windowPlace, &WindowPlace::queryLeave);  // after the question
    palette.openRecentRequested.connect(&sceneFiles, &SceneFiles::openRecent);
    palette.fileDropped.connect(&sceneFiles, &SceneFiles::openDropped);
    glView->drawFrame.connect(&sceneFiles, &SceneFiles::frameDrawn);
}

bool Quillow::loopOnce() {
    if (!mainWindow->shown()) return false;
    sceneFiles.refreshTitle();
    if (glView->continuous) {
        glView->redraw();
        Fl::check();
    } else if (glView->redrawPending) {
        glView->redrawPending = false;
        glView->redraw();
        Fl::check();
    } else {
        Fl::wait();
    }
    return true;
}

void Quillow::showWindows() {
    windowPlace.restore();
    mainWindow->show();
    Fl_Window* paletteWindow = palette.makePaletteWindow();
    const int besideX = mainWindow->x() + mainWindow->w() + 8;
    if (besideX + paletteWindow->w() <= Fl::w()) paletteWindow->position(besideX, mainWindow->y());
    paletteWindow->show();
}

int Quillow::run(const std::string& scenePath) {
    showWindows();
    if (!scenePath.empty()) {
        const std::string error = sceneFiles.openFile(scenePath);
        if (!error.empty()) {
            std::string line = error;  // one line on the terminal
            std::replace(line.begin(), line.end(), '\n', ' ');
            std::fprintf(stderr, "quillow: %s\n", line.c_str());
            FileDialogs::tell(error);
        }
    }
    Fl::wait();
    while (loopOnce()) {
    }
    return 0;
}
