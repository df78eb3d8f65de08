// The scene-file reader: any bytes give either a scene whose every value is
// inside what the palette offers, or one line that names the file; a scene
// read is written and read back unchanged.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Require.h"
#include "scene/SceneFile.h"

namespace {

// Both ends count as inside, and a NaN fails both comparisons, so a NaN anywhere this is used
// breaks the promise.
bool unit(double v) {
    return v >= 0.0 && v <= 1.0;
}

bool colourInRange(const Vec<float, 3>& c) {
    return unit(c[0]) && unit(c[1]) && unit(c[2]);
}

bool finite(const Vec<double, 3>& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

void checkStyle(const Scene::Style& s) {
    require(colourInRange(s.colour), "a colour lies in 0..1");
    require(unit(s.flowOffset), "a flow offset lies in 0..1");
}

void checkScene(const Scene& s) {
    require(s.pointCount >= 50 && s.pointCount <= 99999, "the point count lies in 50..99999");
    // Only the low sixteen bits may be set; any bit from 1 << 16 upward breaks the promise.
    require(s.lineSpiralMask < (1u << 16), "line spirals name only steps 1 to 1597");
    // The same sixteen bits, and popcount demands exactly one of them: a mask of 0, or one with
    // two bits such as 0b101, is refused.
    require(s.polygonSpiralMask < (1u << 16) && std::popcount(s.polygonSpiralMask) == 1,
            "exactly one polygon spiral");
    require(unit(s.growthSpeed), "the growth speed lies in 0..1");
    checkStyle(s.pointStyle);
    checkStyle(s.lineStyle);
    checkStyle(s.polygonStyle);
    require(s.pointStyle.mode != Scene::ColourMode::Marker, "points have no marker colours");
    require(s.pointSize >= 1 && s.lineWidth >= 1, "sizes are whole pixels");
    require(colourInRange(s.background), "the background lies in 0..1");
    require(s.period >= 0.0 && s.period <= 1000.0, "the period lies in 0..1000");
    require(s.periodStep >= -1.0 && s.periodStep <= 1.0, "the period step lies in -1..1");
    require(unit(s.periodOrigin), "the period origin lies in 0..1");
    require(finite(s.centre) && finite(s.eye), "the camera is finite");
    // Growth state and the drifted period are optional and checked only when present; the live
    // count is bounded by pointCount, already held to 50..99999 above.
    if (s.growth) {
        require(s.growth->livePoints >= 0 && s.growth->livePoints <= s.pointCount,
                "the live points fit the ring");
        require(s.growth->newestAge >= -1.0 && s.growth->newestAge <= 0.0,
                "the newest point's age lies in -1..0");
    }
    if (s.currentPeriod)
        require(std::abs(*s.currentPeriod) <= 1e9, "the drifted period lies in -1e9..1e9");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = "fuzz.quillow";
    const SceneFile::Result read = SceneFile::parse(bytes, name);
    if (!read.scene) {
        const std::string& e = read.error;
        // An rfind from position 0 is a starts-with test: "fuzz.quillow: bad header" passes, a
        // message with the name later in it does not.
        require(e.rfind(name + ": ", 0) == 0, "a refusal starts with the file's name");
        require(e.find('\n') == std::string::npos, "a refusal is one line");
        // The prefix "fuzz.quillow: " is 14 characters, so a refusal needs at least 15, one of
        // them saying what is wrong.
        require(e.size() > name.size() + 2, "a refusal says what is wrong");
        return 0;
    }
    require(read.error.empty(), "a scene comes with no error");
    checkScene(*read.scene);
    // The scene is written to text and parsed again under the same name; the comparison relies on
    // Scene's operator==.
    const SceneFile::Result again = SceneFile::parse(SceneFile::text(*read.scene), name);
    require(again.scene && *again.scene == *read.scene, "a scene written reads back unchanged");
    return 0;
}
