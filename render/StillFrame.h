// One frame drawn as the viewer draws one, for pictures made away from the
// running view: the export, the tests' yardsticks and the benchmark. First
// what the view sets before its channel runs (begin(): FltkAdaptor::draw
// calls it too), then a Channel runs its passes in its own order through the
// viewer's pass objects: ClearBuffers to the background, the Cam3d's
// projection and view, MyLight, and the caller's scene. The time pass has no
// receiver: a still frame moves neither the clock nor the trackball, so the
// caller brings the scene and the view to the wanted frame first.
//
// The scene pass is usually a surface's drawPrimitives(), which draws
// through the target its `drawing` selects (vertex arrays, as the viewer
// chooses, or immediate mode); whatever that target is, it is passed
// through unchanged, so a caller compares targets by switching it.
#pragma once

#include <functional>

#include "render/Channel.h"
#include "render/ClearBuffers.h"
#include "render/MyLight.h"
#include "view/Cam3d.h"

class StillFrame {
  public:
    // background: red, green, blue in 0..1, as the palette sends it.
    StillFrame(const Vec<float, 3>& background, const Coord& view);
    StillFrame(const StillFrame&) = delete;
    StillFrame& operator=(const StillFrame&) = delete;

    // Draws one frame of width x height pixels into the current GL context,
    // `scene` being the scene pass. May be repeated; the camera keeps the
    // view until setView().
    void draw(int width, int height, const std::function<void()>& scene);

    void setView(const Coord& view) { camera_.setCoord(view); }

    // What the view sets before its channel runs, every frame: the viewport
    // over the whole target of width x height pixels, and depth testing.
    static void begin(int width, int height);

  private:
    // Calls the current draw()'s scene; null between frames.
    struct ScenePass : sigslot::has_slots<sigslot::multi_threaded_local> {
        const std::function<void()>* scene = nullptr;
        void draw() { (*scene)(); }
    };

    ClearBuffers clear_;
    Cam3d camera_;
    MyLight light_;
    ScenePass scene_;
    Channel channel_;
};
