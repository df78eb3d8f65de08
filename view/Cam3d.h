// The camera: turns the current view frame into the projection and
// model-view matrices of each frame. Draws and emits nothing.
#pragma once

#include "sigslot/sigslot.h"
#include "view/Coord.h"
#include "view/Mat4.h"

class Cam3d : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    Cam3d() = default;

    // Slots.
    void setCoord(const Coord& c) { coord = c; }
    // Loads a perspective for the current viewport; the held angle (see
    // keepHFov) is kept and the other one follows the viewport's shape. A
    // viewport without area leaves the projection and both angles untouched.
    // Leaves the model-view matrix selected.
    void applyProjection();
    // Loads the inverse of placing the eye at coord: the frame's right, up
    // and forward axes become eye +x, +y and -z.
    void applyView();

    // The matrices the two passes above load, computed without GL (for
    // drawing the same picture by other means): the projection for a
    // viewport of width x height pixels, and the model-view matrix.
    Mat4 projectionMatrix(int width, int height) const;
    Mat4 viewMatrix() const;

    Coord& getCoord() { return coord; }

    // Field-of-view angles in degrees; setting one makes it the held one.
    void setHFov(float degrees) {
        hfov = degrees;
        keepHFov = true;
    }
    float getHFov() const { return hfov; }
    void setVFov(float degrees) {
        vfov = degrees;
        keepHFov = false;
    }
    float getVFov() const { return vfov; }

    // Clipping distances in world units.
    void setZNear(float distance) { zNear = distance; }
    float getZNear() const { return zNear; }
    void setZFar(float distance) { zFar = distance; }
    float getZFar() const { return zFar; }

  private:
    Coord coord;
    float hfov = 60.0f;
    float vfov = 45.0f;
    bool keepHFov = true;
    float zNear = 0.1f;
    float zFar = 1000.0f;
};
