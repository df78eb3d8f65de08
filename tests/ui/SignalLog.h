// Records every emission of a ControlPalette, in order, as the signal's name
// and its arguments flattened to doubles (bool 0/1, a colour as 3 values).
// It also stands in for the model's two spiral masks: the mask setters store
// what they receive and the query signals read it back, as the surface does.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sigslot/sigslot.h"
#include "ui/ControlPalette.h"
#include "view/Vec.h"

struct Emission {
    std::string signal;
    std::vector<double> args;

    friend bool operator==(const Emission&, const Emission&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Emission& e) {
        os << e.signal << "(";
        for (std::size_t i = 0; i < e.args.size(); ++i) os << (i ? ", " : "") << e.args[i];
        return os << ")";
    }
};

class SignalLog : public sigslot::has_slots<> {
  public:
    explicit SignalLog(ControlPalette& palette);

    std::vector<Emission> emissions;
    unsigned lineMask = 0xffffu;  // the model's masks
    unsigned polygonMask = 0;

    void record(std::string name, std::vector<double> args);
    void clear() { emissions.clear(); }

  private:
    void setLineMask(unsigned m);
    void queryLineMask(unsigned& m);
    void setPolygonMask(unsigned m);
    void queryPolygonMask(unsigned& m);

    std::vector<std::unique_ptr<sigslot::has_slots<>>> taps;
    template <class... A>
    void tap(sigslot::detail::signal_impl<sigslot::multi_threaded_local, A...>& signal,
             const char* name);
};
