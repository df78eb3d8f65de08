// The swap-interval pass: on the first frame of the process, asks the GL
// driver to sync buffer swaps to the vertical retrace (interval 1). Where the
// driver does not offer it, or no GL context is current, nothing happens; the
// attempt is never repeated.
#pragma once

#include "sigslot/sigslot.h"

class VSyncHack : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    // Meant to run inside the view's draw, with its context current.
    void apply();

    // Process-wide: true until the first apply() of any VSyncHack.
    static inline bool swapIntervalPending = true;
};
