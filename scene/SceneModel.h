// Both directions between a Scene and the running model: a scene applied to
// the surface, the clear pass's colour, the overlay and the trackball, and
// the scene those hold now read back. The viewer's file menu, quillow-export
// and the tests all go through here, so a setting is translated once.
#pragma once

#include "scene/Scene.h"
#include "view/Vec.h"

class FibSurface;
class SyncView;
class TrackView;

struct SceneModel {
    // The renderer's GL_POINT_SIZE_RANGE and GL_LINE_WIDTH_RANGE, where a
    // size goes to the surface as the palette's slider sends it.
    struct SizeRanges {
        float point[2];
        float line[2];
    };

    // Every setting as the palette sends it, in the palette's order, then
    // the growth restarted (or set back to the scene's) and the period as it
    // had drifted, then the camera: the next frame is the one the saving
    // program would have drawn next. With `ranges` (the viewer) the sizes go
    // through their slider fractions, so a size beyond the renderer's range
    // becomes its end; without (no renderer yet) they are taken as they are.
    void apply(const Scene& scene, const SizeRanges* ranges = nullptr);
    // The settings, the growth, the drifted period and the camera now.
    // Needs nothing drawn.
    Scene current() const;

    // The slider fraction the surface turns into `pixels` within `range`: it
    // truncates min + f (max - min), so this aims half a pixel above.
    static double sizeFraction(int pixels, const float range[2]);

    FibSurface& surface;
    Vec<float, 4>& clearColour;  // the clear pass's: red, green, blue, alpha 0
    bool& overlay;               // the period overlay shown
    TrackView& trackView;        // keeps the centre
    SyncView& syncView;          // keeps the eye
    // "Inicial" and "Origen" of the colour period: the surface keeps only the
    // period as it drifts and ignores the origin, so the viewer's palette
    // fields are where these two live.
    double periodSetting;
    double periodOrigin;
};
