// The period overlay: one line, "Periodo: " and the surface's colour period,
// drawn over the finished scene at the lower-left corner of the view.
// Hidden until the palette's "OSD" toggle shows it.
#pragma once

#include <string>

#include "sigslot/sigslot.h"

class SmallOSD : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    // Formats the period with "%g" after the "Periodo: " prefix.
    void setPeriod(double period);
    void setVisible(bool on);
    // Needs the view's GL context current. Restores the depth and enable
    // state and both matrices it uses and leaves the model-view matrix
    // selected; changes the current colour and raster position. Touches no
    // GL state while hidden.
    void draw();

    std::string text;
    bool visible = false;

  private:
    const void* textContext = nullptr;  // the GL context the text textures belong to
};
