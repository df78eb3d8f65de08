// The fixed sequence of passes that draws one frame. run() emits the pass
// signals in declaration order; each pass finishes (all its receivers return)
// before the next starts, so a pass sees the GL state left by earlier ones.
#pragma once

#include "sigslot/sigslot.h"

class Channel : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    void run();

    sigslot::signal0<> timePass;
    sigslot::signal0<> clearPass;
    // No receiver for the two post passes: kept as places for a later pass.
    sigslot::signal0<> postClearPass;
    sigslot::signal0<> projectionPass;
    sigslot::signal0<> postProjectionPass;
    sigslot::signal0<> viewPass;
    sigslot::signal0<> lightPass;
    sigslot::signal0<> scenePass;
};
