/*
 * Turns scene bytes into a Scene and a Scene back into indented JSON. parse first checks the raw
 * bytes (size, blank, control characters, nesting depth), then parses them, checks the format and
 * version in readVersion, and walks the sections in readScene through Section readers. A missing
 * key keeps the Scene's default. The first bad value throws a Failure that parse or read turns
 * into a Result through refused, so the outcome is either a whole scene or one message. text
 * builds an ordered_json in a fixed key order, and write hands that text to AtomicFile, committing
 * only after a full write.
 */
#include "scene/SceneFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "scene/RegularFile.h"
#include "writers/AtomicFile.h"
#include "writers/SystemError.h"

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// The sixteen spiral buttons: bit b of a mask is the angle's step b + 2
// (1, 2, 3, 5, ... 1597 at the golden angle).
constexpr int kButtons = 16;
// Callers pass b from 0 to kButtons - 1, so only steps 2 to 17 of the angle are ever asked for.
int buttonStep(const DivergenceAngle& angle, int b) {
    return angle.step(b + 2);
}

// The drifted colour period: far beyond what a day of drift at the largest
// increment (1 a frame) reaches, and finite.
constexpr double kMaxPeriod = 1e9;

// Deeper nesting than a scene has is refused before parsing, so a hostile
// file cannot make the parser or the value's destructor recurse deeply.
constexpr int kMaxDepth = 16;

// Marks a text for the message catalogues (xgettext's N_ keyword); the
// viewer translates it, this library never does.
constexpr const char* N_(const char* spanish) {
    return spanish;
}

// One reason a file is refused, in the viewer's catalogue language (the key)
// and in English (quillow-export's, and the Result's one line). "%s" stands
// for each value in order.
struct Wording {
    // One values list fills both strings, so each pair must hold the same number of "%s" in the
    // same order.
    const char* spanish;
    const char* english;
};

constexpr Wording kNotObject{N_("%s debe ser un objeto, no %s"), "%s must be an object, not %s"};
constexpr Wording kNotFlag{N_("%s debe ser true o false, no %s"),
                           "%s must be true or false, not %s"};
constexpr Wording kNotWhole{N_("%s debe ser un número entero, no %s"),
                            "%s must be a whole number, not %s"};
// Takes four values: the key's path, the value as read, then the low and high bounds.
constexpr Wording kOutside{N_("%s vale %s, fuera del intervalo de %s a %s"),
                           "%s is %s, outside %s to %s"};
constexpr Wording kNotOneOfTwo{N_("%s debe ser %s o %s, no %s"), "%s must be %s or %s, not %s"};
constexpr Wording kNotOneOfThree{N_("%s debe ser %s, %s o %s, no %s"),
                                 "%s must be %s, %s or %s, not %s"};
constexpr Wording kNotColour{N_("%s debe ser [rojo, verde, azul], cada uno de 0 a 1, no %s"),
                             "%s must be [red, green, blue], each 0 to 1, not %s"};
constexpr Wording kNotPoint{N_("%s debe ser [x, y, z], no %s"), "%s must be [x, y, z], not %s"};
constexpr Wording kNotStep{N_("%s debe contener pasos de espiral 1, 2, 3, 5, ... 1597, no %s"),
                           "%s must hold spiral steps 1, 2, 3, 5, ... 1597, not %s"};
constexpr Wording kNotAngleStep{N_("%s debe contener pasos de espiral de este ángulo, %s, no %s"),
                                "%s must hold this angle's spiral steps, %s, not %s"};
constexpr Wording kNotAngle{N_("%s debe ser un ángulo de más de 0 y hasta 180 grados, no %s"),
                            "%s must be an angle above 0 and up to 180 degrees, not %s"};
constexpr Wording kNotStepList{N_("%s debe ser una lista de pasos de espiral, no %s"),
                               "%s must be a list of spiral steps, not %s"};
constexpr Wording kNotNumber{N_("%s debe ser un número, no %s"), "%s must be a number, not %s"};
constexpr Wording kNoFormat{N_("no es una escena de Quillow (no tiene \"format\")"),
                            "not a Quillow scene (it has no \"format\")"};
constexpr Wording kOtherFormat{N_("no es una escena de Quillow (su formato es %s, no \"%s\")"),
                               "not a Quillow scene (its format is %s, not \"%s\")"};
constexpr Wording kNoVersion{N_("no tiene \"version\""), "it has no \"version\""};
constexpr Wording kBadVersion{N_("\"version\" debe tener la forma \"MAYOR.MENOR\", no %s"),
                              "\"version\" must be \"MAJOR.MINOR\", not %s"};
constexpr Wording kNewer{
    N_("creada por un Quillow más reciente (versión de escena %s; este programa lee la versión "
       "%s.x)"),
    "made by a newer Quillow (scene version %s; this program reads version %s.x)"};
constexpr Wording kNoSuchVersion{N_("la versión de escena %s no existe"),
                                 "scene version %s does not exist"};
constexpr Wording kEyeAtCentre{N_("camera.eye debe estar separado de camera.centre"),
                               "camera.eye must stand apart from camera.centre"};
constexpr Wording kTooLarge{N_("demasiado grande para una escena (más de 1 MiB)"),
                            "too large for a scene (over 1 MiB)"};
constexpr Wording kTooDeep{N_("no es una escena de Quillow (anidada a demasiada profundidad)"),
                           "not a Quillow scene (nested too deeply)"};
constexpr Wording kSyntax{N_("no es un archivo JSON (error de sintaxis en el byte %s)"),
                          "not a JSON file (syntax error at byte %s)"};
constexpr Wording kHugeNumber{N_("contiene un número demasiado grande para leerlo"),
                              "a number in it is too large to read"};
constexpr Wording kNotJsonObject{N_("no es una escena de Quillow (no es un objeto JSON)"),
                                 "not a Quillow scene (not a JSON object)"};
constexpr Wording kBinary{N_("no es un archivo JSON"), "not a JSON file"};
constexpr Wording kEmpty{N_("vacío"), "empty"};
constexpr Wording kUnexpected{N_("no se puede leer como escena (%s)"),
                              "cannot read it as a scene (%s)"};
constexpr Wording kCannotRead{N_("no se puede leer (%s)"), "cannot read it (%s)"};
constexpr Wording kFolder{N_("es una carpeta, no un archivo"), "it is a folder, not a file"};
constexpr Wording kPipe{N_("es una tubería con nombre (FIFO), no un archivo"),
                        "it is a named pipe (FIFO), not a file"};
constexpr Wording kSocket{N_("es un socket, no un archivo"), "it is a socket, not a file"};
constexpr Wording kDevice{N_("es un dispositivo, no un archivo"), "it is a device, not a file"};
constexpr Wording kNotRegular{N_("no es un archivo normal"), "it is not a regular file"};

// Holds a reference, which stays valid after the throw unwinds because every Wording is a
// constexpr object at namespace scope.
struct Failure {
    const Wording& wording;
    std::vector<std::string> values;
};

// Callers rely on this never returning: stepBit, for one, has no return after its last call.
[[noreturn]] void fail(const Wording& wording, std::vector<std::string> values = {}) {
    throw Failure{wording, std::move(values)};
}

// The scene is left empty, which marks the failure. error fills the English text; reason keeps the
// Spanish key and the same values so the viewer can translate later.
SceneFile::Result refused(const std::string& name, const Failure& f) {
    SceneFile::Result result;
    result.error = name + ": " + SceneFile::fill(f.wording.english, f.values);
    result.reason = {f.wording.spanish, f.values};
    return result;
}

// A dump longer than 40 characters is cut to 37 plus "...", so a 100-character string is shown as
// exactly 40 characters.
std::string shown(const Json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Uses the stream's default six significant digits, so 1e9 prints as "1e+09" and 0.25 as "0.25".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads the members of one JSON object; `where` is its dotted path.
class Section {
  public:
    // Keeps only a reference, so the Json it reads must outlive the Section. Child sections point
    // into the same root value.
    Section(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // The member, or nothing when the key is missing. A member that is there
    // must be an object to hold a section.
    std::optional<Section> section(const char* key) const {
        const Json* v = find(key);
        if (!v) return std::nullopt;
        if (!v->is_object()) fail(kNotObject, {path(key), shown(*v)});
        return Section(*v, path(key));
    }

    // A missing key leaves out as it was. A present key must be a JSON boolean; 0 or "true" are
    // refused.
    void flag(const char* key, bool& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_boolean()) fail(kNotFlag, {path(key), shown(*v)});
            out = v->get<bool>();
        }
    }

    // True when the key is there (and so `out` was read).
    bool real(const char* key, double& out, double lo, double hi) const {
        const Json* v = find(key);
        if (v) out = realValue(*v, path(key), lo, hi);
        return v != nullptr;
    }

    void whole(const char* key, int& out, int lo, int hi) const {
        if (const Json* v = find(key)) {
            // A whole number written with an exponent or beyond 64 bits
            // (1e30) is a float to the parser: still whole, and told as
            // outside the range, not as a fraction.
            const bool whole = v->is_number_integer() ||
                               (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                std::floor(v->get<double>()) == v->get<double>());
            if (!whole) fail(kNotWhole, {path(key), shown(*v)});
            // Integers above the int64 range parse as unsigned, hence the separate branch. Going
            // through double keeps a single range check for all three kinds.
            const double d = v->is_number_unsigned()  ? double(v->get<std::uint64_t>())
                             : v->is_number_integer() ? double(v->get<std::int64_t>())
                                                      : v->get<double>();
            // For example, points 1e30 is whole but is reported as "pattern.points is 1e+30,
            // outside 50 to 99999".
            if (!(d >= lo && d <= hi))
                fail(kOutside, {path(key), v->is_number_float() ? number(d) : v->dump(),
                                std::to_string(lo), std::to_string(hi)});
            // d is whole and lies between two ints, so the cast keeps its value exactly.
            out = static_cast<int>(d);
        }
    }

    // One of two or three `names`; its index.
    template <std::size_t N>
    void choice(const char* key, int& out, const char* const (&names)[N]) const {
        static_assert(N == 2 || N == 3);
        const Json* v = find(key);
        if (!v) return;
        // values gets the path, each quoted name in turn, then the value shown. That gives the
        // four or five values the two- or three-name wording needs.
        std::vector<std::string> values{path(key)};
        for (std::size_t i = 0; i < N; ++i) {
            // The first exact string match wins, and its index becomes out. A non-string value
            // matches no name and ends in the failure below.
            if (v->is_string() && v->get<std::string>() == names[i]) {
                out = static_cast<int>(i);
                return;
            }
            values.push_back(std::string("\"") + names[i] + "\"");
        }
        values.push_back(shown(*v));
        fail(N == 2 ? kNotOneOfTwo : kNotOneOfThree, std::move(values));
    }

    // Each component is checked against 0 to 1 under the colour's own path, without an index, and
    // is then narrowed to float.
    void colour(const char* key, Vec<float, 3>& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_array() || v->size() != 3) fail(kNotColour, {path(key), shown(*v)});
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<float>(realValue((*v)[i], path(key), 0.0, 1.0));
        }
    }

    // Each coordinate must lie within plus or minus one million.
    void point(const char* key, Vec<double, 3>& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_array() || v->size() != 3) fail(kNotPoint, {path(key), shown(*v)});
            for (int i = 0; i < 3; ++i) out[i] = realValue((*v)[i], path(key), -1e6, 1e6);
        }
    }

    // Bit of one step of the spiral buttons at `angle`.
    static int stepBit(const Json& v, const std::string& where, const DivergenceAngle& angle) {
        if (v.is_number_integer())
            for (int b = 0; b < kButtons; ++b)
                if (v.get<std::int64_t>() == buttonStep(angle, b)) return b;
        if (angle.golden()) fail(kNotStep, {where, shown(v)});
        // Away from the golden angle, the message lists this angle's first two steps and its last,
        // so the user sees which numbers are valid.
        const std::string allowed = std::to_string(buttonStep(angle, 0)) + ", " +
                                    std::to_string(buttonStep(angle, 1)) + ", ... " +
                                    std::to_string(buttonStep(angle, kButtons - 1));
        fail(kNotAngleStep, {where, allowed, shown(v)});
    }

    void steps(const char* key, std::uint32_t& mask, const DivergenceAngle& angle) const {
        if (const Json* v = find(key)) {
            if (!v->is_array()) fail(kNotStepList, {path(key), shown(*v)});
            // The mask is cleared only when the key is present. An empty list leaves no bit set,
            // and a repeated step sets the same bit twice. At the golden angle, [1, 3] gives bits
            // 0 and 2, a mask of 5.
            mask = 0;
            for (const Json& step : *v) mask |= 1u << stepBit(step, path(key), angle);
        }
    }

    void step(const char* key, std::uint32_t& mask, const DivergenceAngle& angle) const {
        // One step replaces the whole mask, so exactly one bit ends up set.
        if (const Json* v = find(key)) mask = 1u << stepBit(*v, path(key), angle);
    }

    // An angle in degrees, (0, 180].
    void angle(const char* key, double& out) const {
        if (const Json* v = find(key)) {
            // is_number is checked first because get<double> on a string or array throws. The
            // range itself is decided by DivergenceAngle::valid.
            if (!v->is_number() || !DivergenceAngle::valid(v->get<double>()))
                fail(kNotAngle, {path(key), shown(*v)});
            out = v->get<double>();
        }
    }

  private:
    // The receiver is always an object here: the root is checked in parse and each child in
    // section.
    const Json* find(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // The top section has an empty path, so keys read "pattern", then "pattern.points", then
    // "drawing.points.size".
    std::string path(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

    static double realValue(const Json& v, const std::string& where, double lo, double hi) {
        if (!v.is_number()) fail(kNotNumber, {where, shown(v)});
        const double d = v.get<double>();
        // The negated test also rejects NaN. Integers are accepted and read as doubles.
        if (!(d >= lo && d <= hi)) fail(kOutside, {where, number(d), number(lo), number(hi)});
        return d;
    }

    const Json& object_;
    std::string where_;
};

// Counts brackets only outside strings, and skips the character after a backslash so an escaped
// quote does not end the string. In {"a":[{"b":"[["}]} the deepest level is 3. Stray closers only
// lower the count, and the parser refuses them later.
int depthOf(std::string_view bytes) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

void readVersion(const Json& root) {
    const auto format = root.find("format");
    if (format == root.end()) fail(kNoFormat);
    if (!format->is_string() || format->get<std::string>() != SceneFile::kFormat)
        fail(kOtherFormat, {shown(*format), SceneFile::kFormat});
    const auto version = root.find("version");
    if (version == root.end()) fail(kNoVersion);
    // Both parts start at -1 and change only when a clean "MAJOR.MINOR" is read. "1.2.3", "1.", "
    // 1.2" and "-1.0" all stay negative in one part and are refused.
    int major = -1, minor = -1;
    if (version->is_string()) {
        const std::string v = version->get<std::string>();
        const char* end = v.data() + v.size();
        auto [p, ec] = std::from_chars(v.data(), end, major);
        if (ec == std::errc() && p != end && *p == '.') {
            auto [q, ec2] = std::from_chars(p + 1, end, minor);
            if (ec2 != std::errc() || q != end) minor = -1;
        }
    }
    if (major < 0 || minor < 0) fail(kBadVersion, {shown(*version)});
    // Every minor version of a known major is accepted: "1.7" reads, "2.0" is newer, and "0.9"
    // does not exist. Reaching these checks means the version was a string, so get<std::string>
    // cannot throw.
    if (major > SceneFile::kMajor)
        fail(kNewer, {version->get<std::string>(), std::to_string(SceneFile::kMajor)});
    if (major < 1) fail(kNoSuchVersion, {version->get<std::string>()});
}

void readStyle(const Section& s, Scene::Style& style, bool marker) {
    s.flag("shown", style.shown);
    // The chosen index is cast back to ColourMode, so the names must follow the enum's order. Only
    // lines and polygons offer "marker".
    int mode = static_cast<int>(style.mode);
    if (marker) {
        static const char* const modes[] = {"fixed", "flow", "marker"};
        s.choice("colour_mode", mode, modes);
    } else {
        static const char* const modes[] = {"fixed", "flow"};
        s.choice("colour_mode", mode, modes);
    }
    style.mode = static_cast<Scene::ColourMode>(mode);
    s.colour("colour", style.colour);
    s.real("flow_offset", style.flowOffset, 0.0, 1.0);
}

Scene readScene(const Json& root) {
    Scene scene;
    const Section top(root, "");
    if (const auto p = top.section("pattern")) {
        // points is read first because live_points below is bounded by it. A file without points
        // bounds growth by the default count.
        p->whole("points", scene.pointCount, 50, 99999);
        int mapping = scene.sphere ? 1 : 0;
        static const char* const mappings[] = {"plane", "sphere"};
        p->choice("mapping", mapping, mappings);
        scene.sphere = mapping == 1;
        int density = static_cast<int>(scene.density);
        static const char* const densities[] = {"uniform", "natural", "slow"};
        p->choice("density", density, densities);
        scene.density = static_cast<Scene::Density>(density);
        int spirals = scene.adaptive ? 0 : 1;
        static const char* const modes[] = {"adaptive", "fixed"};
        p->choice("spirals", spirals, modes);
        scene.adaptive = spirals == 0;
        // The angle first: the families are its steps.
        p->angle("divergence", scene.divergence);
        const DivergenceAngle angle(scene.divergence);
        p->steps("line_families", scene.lineSpiralMask, angle);
        p->step("polygon_family", scene.polygonSpiralMask, angle);
        p->real("growth_speed", scene.growthSpeed, 0.0, 1.0);
        if (const auto g = p->section("growth")) {
            // Growth is restored only when its section exists. Any field missing within it keeps
            // GrowthState's default.
            GrowthState growth;
            g->whole("live_points", growth.livePoints, 0, scene.pointCount);
            int newest = 0;
            g->whole("newest_number", newest, INT32_MIN, INT32_MAX);
            growth.newestNumber = newest;
            g->real("newest_age", growth.newestAge, -1.0, 0.0);
            scene.growth = growth;
        }
    }
    if (const auto d = top.section("drawing")) {
        if (const auto s = d->section("points")) {
            readStyle(*s, scene.pointStyle, false);
            s->whole("size", scene.pointSize, 1, 1024);
        }
        if (const auto s = d->section("lines")) {
            readStyle(*s, scene.lineStyle, true);
            s->whole("width", scene.lineWidth, 1, 1024);
            s->flag("flat_shading", scene.flatLines);
        }
        if (const auto s = d->section("polygons")) {
            readStyle(*s, scene.polygonStyle, true);
            s->flag("flat_shading", scene.flatPolygons);
        }
        d->flag("lighting", scene.lighting);
        d->colour("background", scene.background);
    }
    if (const auto c = top.section("colour_period")) {
        c->real("initial", scene.period, 0.0, 1000.0);
        double current = 0.0;
        // currentPeriod is set only when "current" is present, so a file without it leaves the
        // Scene's default.
        if (c->real("current", current, -kMaxPeriod, kMaxPeriod)) scene.currentPeriod = current;
        c->real("increment", scene.periodStep, -1.0, 1.0);
        c->real("origin", scene.periodOrigin, 0.0, 1.0);
        c->flag("overlay", scene.overlay);
    }
    if (const auto c = top.section("camera")) {
        c->point("centre", scene.centre);
        c->point("eye", scene.eye);
        const Vec<double, 3> d = scene.eye - scene.centre;
        // Runs only when the camera section exists, and then on whatever eye and centre result,
        // defaults included. The negated test also refuses a NaN distance.
        if (!(std::sqrt(dot(d, d)) >= 0.001)) fail(kEyeAtCentre);
    }
    return scene;
}

// A float as the shortest decimal that reads back as the same float, so
// 0.7f is written 0.7 and not 0.699999988079071.
double shortest(float f) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    double d = f;
    if (ec == std::errc()) std::from_chars(text, end, d);
    // If to_chars fails or the short text rounds back to another float, the float widened exactly
    // is used.
    return static_cast<float>(d) == f ? d : f;
}

Ordered colour(const Vec<float, 3>& c) {
    return Ordered::array({shortest(c[0]), shortest(c[1]), shortest(c[2])});
}

Ordered point(const Vec<double, 3>& p) {
    return Ordered::array({p[0], p[1], p[2]});
}

// Fixed, and any value outside the three named ones, is written as "fixed".
const char* modeName(Scene::ColourMode m) {
    switch (m) {
        case Scene::ColourMode::Flow:
            return "flow";
        case Scene::ColourMode::Marker:
            return "marker";
        case Scene::ColourMode::Fixed:
            break;
    }
    return "fixed";
}

// Keys go in a fixed order. Callers then append size, width or flat_shading after them.
Ordered style(const Scene::Style& s) {
    Ordered o;
    o["shown"] = s.shown;
    o["colour_mode"] = modeName(s.mode);
    o["colour"] = colour(s.colour);
    o["flow_offset"] = s.flowOffset;
    return o;
}

}  // namespace

SceneFile::Result SceneFile::parse(std::string_view bytes, const std::string& name) {
    Result result;
    try {
        // read passes up to kMaxBytes + 1 bytes, so any larger file stops here.
        if (bytes.size() > kMaxBytes) fail(kTooLarge);
        // A file of spaces, tabs and line ends only is reported as empty rather than as a syntax
        // error.
        if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) fail(kEmpty);
        // A control character has no place in JSON text, in strings or out:
        // a picture or any other binary file is told as such, not by what
        // its bytes happen to look like.
        if (std::any_of(bytes.begin(), bytes.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return (u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f;
            }))
            fail(kBinary);
        if (depthOf(bytes) > kMaxDepth) fail(kTooDeep);
        Json root;
        try {
            root = Json::parse(bytes.begin(), bytes.end());
        } catch (const Json::parse_error& e) {
            // At the end of a cut-off file the parser names the byte after
            // the last: the position told is always one inside the file.
            fail(kSyntax, {std::to_string(std::min<std::size_t>(e.byte, bytes.size()))});
        } catch (const Json::out_of_range&) {
            fail(kHugeNumber);
        }
        if (!root.is_object()) fail(kNotJsonObject);
        readVersion(root);
        // The scene is assigned only after every check has passed, so a Failure leaves result
        // without one.
        result.scene = readScene(root);
    } catch (const Failure& f) {
        return refused(name, f);
    } catch (const Json::exception& e) {
        // Not expected once the types are checked; still one line, not a crash.
        return refused(name, Failure{kUnexpected, {e.what()}});
    }
    return result;
}

SceneFile::Result SceneFile::read(const std::string& path) {
    std::string bytes, systemError;
    // One byte over the limit is enough to refuse a huge file.
    switch (RegularFile::read(path, kMaxBytes + 1, bytes, systemError)) {
        case RegularFile::Kind::Regular:
            return parse(bytes, path);
        case RegularFile::Kind::Unreadable:
            return refused(path, Failure{kCannotRead, {systemError}});
        case RegularFile::Kind::Folder:
            return refused(path, Failure{kFolder, {}});
        case RegularFile::Kind::Pipe:
            return refused(path, Failure{kPipe, {}});
        case RegularFile::Kind::Socket:
            return refused(path, Failure{kSocket, {}});
        case RegularFile::Kind::Device:
            return refused(path, Failure{kDevice, {}});
        case RegularFile::Kind::Other:
            break;
    }
    return refused(path, Failure{kNotRegular, {}});
}

// Each "%s" takes the next value. Once values run out, further "%s" stay literal, a lone "%" is
// copied, and extra values are dropped: fill("%s is %s", {"a"}) gives "a is %s".
std::string SceneFile::fill(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string SceneFile::text(const Scene& s) {
    // ordered_json keeps insertion order, which makes the key order below the file's order.
    Ordered root;
    root["format"] = kFormat;
    root["version"] = std::to_string(kMajor) + "." + std::to_string(kMinor);

    Ordered& p = root["pattern"];
    p["points"] = s.pointCount;
    p["mapping"] = s.sphere ? "sphere" : "plane";
    static const char* const densities[] = {"uniform", "natural", "slow"};
    // The enum value indexes the names, so their order must match the reader's densities.
    p["density"] = densities[static_cast<int>(s.density)];
    p["spirals"] = s.adaptive ? "adaptive" : "fixed";
    p["divergence"] = s.divergence;
    const DivergenceAngle angle(s.divergence);
    Ordered lines = Ordered::array();
    // When the polygon mask is not exactly one button's bit (zero, or two bits), button 8's step
    // is written.
    int polygonStep = buttonStep(angle, 8);
    for (int b = 0; b < kButtons; ++b) {
        // Only bits 0 to 15 are written; any higher bit is dropped.
        if (s.lineSpiralMask & (1u << b)) lines.push_back(buttonStep(angle, b));
        if (s.polygonSpiralMask == (1u << b)) polygonStep = buttonStep(angle, b);
    }
    p["line_families"] = lines;
    p["polygon_family"] = polygonStep;
    p["growth_speed"] = s.growthSpeed;
    // Growth and current period are written only when the Scene holds them, matching the reader's
    // optional handling.
    if (s.growth) {
        Ordered& g = p["growth"];
        g["live_points"] = s.growth->livePoints;
        g["newest_number"] = s.growth->newestNumber;
        g["newest_age"] = s.growth->newestAge;
    }

    Ordered& d = root["drawing"];
    d["points"] = style(s.pointStyle);
    d["points"]["size"] = s.pointSize;
    d["lines"] = style(s.lineStyle);
    d["lines"]["width"] = s.lineWidth;
    d["lines"]["flat_shading"] = s.flatLines;
    d["polygons"] = style(s.polygonStyle);
    d["polygons"]["flat_shading"] = s.flatPolygons;
    d["lighting"] = s.lighting;
    d["background"] = colour(s.background);

    Ordered& c = root["colour_period"];
    c["initial"] = s.period;
    if (s.currentPeriod) c["current"] = *s.currentPeriod;
    c["increment"] = s.periodStep;
    c["origin"] = s.periodOrigin;
    c["overlay"] = s.overlay;

    Ordered& cam = root["camera"];
    cam["centre"] = point(s.centre);
    cam["eye"] = point(s.eye);
    // Two-space indentation and a final newline.
    return root.dump(2) + "\n";
}

void SceneFile::write(const std::string& path, const Scene& scene) {
    const std::string bytes = text(scene);
    AtomicFile file(path);
    // A short write throws before commit, so the target file is never replaced by a partial one.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size())
        throw AtomicFile::Error("cannot write '" + path + "': " + SystemError::text(errno));
    file.commit();
}
