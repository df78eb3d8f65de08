#include "scene/SceneFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "writers/AtomicFile.h"
#include "writers/NativeFile.h"

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Steps of the sixteen spiral buttons; bit b of a mask is kSteps[b].
constexpr int kSteps[16] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597};

// Deeper nesting than a scene has is refused before parsing, so a hostile
// file cannot make the parser or the value's destructor recurse deeply.
constexpr int kMaxDepth = 16;

struct Failure {
    std::string problem;
};

[[noreturn]] void fail(const std::string& problem) {
    throw Failure{problem};
}

std::string shown(const Json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads the members of one JSON object; `where` is its dotted path.
class Section {
  public:
    Section(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // The member, or nothing when the key is missing. A member that is there
    // must be an object to hold a section.
    std::optional<Section> section(const char* key) const {
        const Json* v = find(key);
        if (!v) return std::nullopt;
        if (!v->is_object()) fail(path(key) + " must be an object, not " + shown(*v));
        return Section(*v, path(key));
    }

    void flag(const char* key, bool& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_boolean()) fail(path(key) + " must be true or false, not " + shown(*v));
            out = v->get<bool>();
        }
    }

    void real(const char* key, double& out, double lo, double hi) const {
        if (const Json* v = find(key)) out = realValue(*v, path(key), lo, hi);
    }

    void whole(const char* key, int& out, int lo, int hi) const {
        if (const Json* v = find(key)) {
            if (!v->is_number_integer())
                fail(path(key) + " must be a whole number, not " + shown(*v));
            const auto n = v->get<std::int64_t>();
            if (n < lo || n > hi)
                fail(path(key) + " is " + std::to_string(n) + ", outside " + std::to_string(lo) +
                     " to " + std::to_string(hi));
            out = static_cast<int>(n);
        }
    }

    // One of `names`; its index.
    template <std::size_t N>
    void choice(const char* key, int& out, const char* const (&names)[N]) const {
        const Json* v = find(key);
        if (!v) return;
        std::string allowed;
        for (std::size_t i = 0; i < N; ++i) {
            if (v->is_string() && v->get<std::string>() == names[i]) {
                out = static_cast<int>(i);
                return;
            }
            allowed += std::string(i ? (i + 1 == N ? " or " : ", ") : "") + "\"" + names[i] + "\"";
        }
        fail(path(key) + " must be " + allowed + ", not " + shown(*v));
    }

    void colour(const char* key, Vec<float, 3>& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_array() || v->size() != 3)
                fail(path(key) + " must be [red, green, blue], each 0 to 1, not " + shown(*v));
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<float>(realValue((*v)[i], path(key), 0.0, 1.0));
        }
    }

    void point(const char* key, Vec<double, 3>& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_array() || v->size() != 3)
                fail(path(key) + " must be [x, y, z], not " + shown(*v));
            for (int i = 0; i < 3; ++i) out[i] = realValue((*v)[i], path(key), -1e6, 1e6);
        }
    }

    // Bit of one Fibonacci step of the spiral buttons.
    static int stepBit(const Json& v, const std::string& where) {
        if (v.is_number_integer())
            for (int b = 0; b < 16; ++b)
                if (v.get<std::int64_t>() == kSteps[b]) return b;
        fail(where + " must hold spiral steps 1, 2, 3, 5, ... 1597, not " + shown(v));
    }

    void steps(const char* key, std::uint32_t& mask) const {
        if (const Json* v = find(key)) {
            if (!v->is_array())
                fail(path(key) + " must be a list of spiral steps, not " + shown(*v));
            mask = 0;
            for (const Json& step : *v) mask |= 1u << stepBit(step, path(key));
        }
    }

    void step(const char* key, std::uint32_t& mask) const {
        if (const Json* v = find(key)) mask = 1u << stepBit(*v, path(key));
    }

  private:
    const Json* find(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    std::string path(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

    static double realValue(const Json& v, const std::string& where, double lo, double hi) {
        if (!v.is_number()) fail(where + " must be a number, not " + shown(v));
        const double d = v.get<double>();
        if (!(d >= lo && d <= hi))
            fail(where + " is " + number(d) + ", outside " + number(lo) + " to " + number(hi));
        return d;
    }

    const Json& object_;
    std::string where_;
};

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
    if (format == root.end()) fail("not a Quillow scene (it has no \"format\")");
    if (!format->is_string() || format->get<std::string>() != SceneFile::kFormat)
        fail("not a Quillow scene (its format is " + shown(*format) + ", not \"" +
             SceneFile::kFormat + "\")");
    const auto version = root.find("version");
    if (version == root.end()) fail("it has no \"version\"");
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
    if (major < 0 || minor < 0) fail("\"version\" must be \"MAJOR.MINOR\", not " + shown(*version));
    if (major > SceneFile::kMajor)
        fail("made by a newer Quillow (scene version " + version->get<std::string>() +
             "; this program reads version " + std::to_string(SceneFile::kMajor) + ".x)");
    if (major < 1) fail("scene version " + version->get<std::string>() + " does not exist");
}

void readStyle(const Section& s, Scene::Style& style, bool marker) {
    s.flag("shown", style.shown);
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
        p->steps("line_families", scene.lineSpiralMask);
        p->step("polygon_family", scene.polygonSpiralMask);
        p->real("growth_speed", scene.growthSpeed, 0.0, 1.0);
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
        c->real("increment", scene.periodStep, -1.0, 1.0);
        c->real("origin", scene.periodOrigin, 0.0, 1.0);
        c->flag("overlay", scene.overlay);
    }
    if (const auto c = top.section("camera")) {
        c->point("centre", scene.centre);
        c->point("eye", scene.eye);
        const Vec<double, 3> d = scene.eye - scene.centre;
        if (!(std::sqrt(dot(d, d)) >= 0.001))
            fail("camera.eye must stand apart from camera.centre");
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
    return static_cast<float>(d) == f ? d : f;
}

Ordered colour(const Vec<float, 3>& c) {
    return Ordered::array({shortest(c[0]), shortest(c[1]), shortest(c[2])});
}

Ordered point(const Vec<double, 3>& p) {
    return Ordered::array({p[0], p[1], p[2]});
}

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
        if (bytes.size() > kMaxBytes) fail("too large for a scene (over 1 MiB)");
        if (depthOf(bytes) > kMaxDepth) fail("not a Quillow scene (nested too deeply)");
        Json root;
        try {
            root = Json::parse(bytes.begin(), bytes.end());
        } catch (const Json::parse_error& e) {
            fail("not a JSON file (syntax error at byte " + std::to_string(e.byte) + ")");
        } catch (const Json::out_of_range&) {
            fail("a number in it is too large to read");
        }
        if (!root.is_object()) fail("not a Quillow scene (not a JSON object)");
        readVersion(root);
        result.scene = readScene(root);
    } catch (const Failure& f) {
        result.error = name + ": " + f.problem;
    } catch (const Json::exception& e) {
        // Not expected once the types are checked; still one line, not a crash.
        result.error = name + ": " + e.what();
    }
    return result;
}

SceneFile::Result SceneFile::read(const std::string& path) {
    errno = 0;
    std::FILE* in = NativeFile::fopen(path, "rb");
    std::string bytes;
    bool failed = !in;
    if (in) {
        // One byte over the limit is enough to refuse a huge file.
        bytes.resize(kMaxBytes + 1);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        failed = std::ferror(in) != 0;
        std::fclose(in);
    }
    if (failed) {
        const int error = errno;
        return {std::nullopt, path + ": cannot read it (" +
                                  std::string(error ? std::strerror(error) : "read error") + ")"};
    }
    return parse(bytes, path);
}

std::string SceneFile::text(const Scene& s) {
    Ordered root;
    root["format"] = kFormat;
    root["version"] = std::to_string(kMajor) + "." + std::to_string(kMinor);

    Ordered& p = root["pattern"];
    p["points"] = s.pointCount;
    p["mapping"] = s.sphere ? "sphere" : "plane";
    static const char* const densities[] = {"uniform", "natural", "slow"};
    p["density"] = densities[static_cast<int>(s.density)];
    p["spirals"] = s.adaptive ? "adaptive" : "fixed";
    Ordered lines = Ordered::array();
    int polygonStep = kSteps[8];
    for (int b = 0; b < 16; ++b) {
        if (s.lineSpiralMask & (1u << b)) lines.push_back(kSteps[b]);
        if (s.polygonSpiralMask == (1u << b)) polygonStep = kSteps[b];
    }
    p["line_families"] = lines;
    p["polygon_family"] = polygonStep;
    p["growth_speed"] = s.growthSpeed;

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
    c["increment"] = s.periodStep;
    c["origin"] = s.periodOrigin;
    c["overlay"] = s.overlay;

    Ordered& cam = root["camera"];
    cam["centre"] = point(s.centre);
    cam["eye"] = point(s.eye);
    return root.dump(2) + "\n";
}

void SceneFile::write(const std::string& path, const Scene& scene) {
    const std::string bytes = text(scene);
    AtomicFile file(path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size())
        throw AtomicFile::Error("cannot write '" + path + "': " + std::strerror(errno));
    file.commit();
}
