#include "app/SceneFiles.h"

#include <FL/Fl.H>
#include <FL/Fl_Value_Input.H>
#include <FL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "i18n/Translation.h"
#include "phyllotaxis/FibSurface.h"
#include "render/ClearBuffers.h"
#include "render/FltkAdaptor.h"
#include "render/SmallOSD.h"
#include "scene/SceneFile.h"
#include "ui/ControlPalette.h"
#include "ui/FileDialogs.h"
#include "view/SyncView.h"
#include "view/TrackView.h"
#include "writers/AtomicFile.h"
#include "writers/NativeFile.h"
#include "writers/PngWriter.h"
#include "writers/SvgWriter.h"

namespace {

std::string lowerExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool exists(const std::string& path) {
    struct stat st;
    return NativeFile::stat(path, st) == 0;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The slider fraction the surface turns into `pixels` within the renderer's
// range: it truncates min + f (max - min), so aim half a pixel above.
double fractionFor(int pixels, const float range[2]) {
    if (!(range[1] > range[0])) return 0.0;
    const double f = (pixels + 0.5 - range[0]) / (range[1] - range[0]);
    return std::clamp(f, 0.0, 1.0);
}

// A dialog's message: what failed, translated, over the reason.
std::string failure(const char* what, const std::string& reason) {
    std::string text = tr(what);
    text += '\n';
    text += reason;
    return text;
}

// A translated message with the file's name in place of its "%s".
std::string withName(const char* message, const std::string& name) {
    std::string text = message;
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

}  // namespace

SceneFiles::SceneFiles(ControlPalette& palette, FibSurface& surface, ClearBuffers& clearBuffers,
                       SmallOSD& overlay, SyncView& syncView, TrackView& trackView,
                       FltkAdaptor& view)
    : palette_(palette),
      surface_(surface),
      clearBuffers_(clearBuffers),
      overlay_(overlay),
      syncView_(syncView),
      trackView_(trackView),
      view_(view) {}

void SceneFiles::open() {
    const auto chosen =
        FileDialogs::chooseFile(tr("Abrir escena"), tr("Escenas de Quillow (*.quillow)"), path_);
    if (!chosen) return;
    const std::string error = openFile(*chosen);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::save() {
    if (path_.empty()) {
        saveAs();
        return;
    }
    const std::string error = saveFile(path_);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::saveAs() {
    const std::string name =
        askName(tr("Guardar escena como"), tr("Escenas de Quillow (*.quillow)"),
                path_.empty() ? tr("escena.quillow") : path_, "quillow");
    if (name.empty()) return;
    const std::string error = saveFile(name);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::exportImage() {
    const std::string name = askName(tr("Exportar imagen"), tr("Imágenes PNG o SVG (*.{png,svg})"),
                                     tr("imagen.png"), "png");
    if (name.empty()) return;
    const std::string error = exportImageTo(name);
    if (!error.empty()) FileDialogs::tell(error);
}

std::string SceneFiles::askName(const char* title, const char* filter, const std::string& start,
                                const char* extension) const {
    const auto chosen = FileDialogs::chooseFile(title, filter, start);
    if (!chosen) return "";
    std::string name = *chosen;
    if (lowerExtension(name).empty()) name += std::string(".") + extension;
    if (exists(name) && !FileDialogs::confirm(withName(
                            tr("El archivo «%s» ya existe. ¿Reemplazarlo?"), baseName(name))))
        return "";
    return name;
}

std::string SceneFiles::openFile(const std::string& path) {
    const SceneFile::Result read = SceneFile::read(path);
    if (!read.scene) return failure(N_("No se puede abrir la escena."), read.error);
    apply(*read.scene);
    path_ = path;
    return "";
}

std::string SceneFiles::saveFile(const std::string& path) {
    try {
        SceneFile::write(path, currentScene());
    } catch (const AtomicFile::Error& e) {
        return failure(N_("No se puede guardar la escena."), e.what());
    }
    path_ = path;
    return "";
}

std::string SceneFiles::exportImageTo(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext != "png" && ext != "svg")
        return failure(
            N_("No se puede exportar la imagen."),
            withName(tr("«%s»: el nombre debe terminar en .png o .svg."), baseName(path)));
    try {
        const std::string error = ext == "png" ? exportPng(path) : exportSvg(path);
        return error.empty() ? "" : failure(N_("No se puede exportar la imagen."), error);
    } catch (const AtomicFile::Error& e) {
        return failure(N_("No se puede exportar la imagen."), e.what());
    }
}

// The next frame of the view, drawn as every frame is drawn, read from its
// back buffer before the swap: the picture the user sees, overlay included.
std::string SceneFiles::exportPng(const std::string& path) {
    AtomicFile file(path);
    grabbed_.clear();
    grabFrame_ = true;
    view_.redraw();
    Fl::flush();
    grabFrame_ = false;
    if (grabbed_.empty()) return "'" + path + "': the view is not shown, so it has no picture";
    if (!PngWriter::write(file.stream(), view_.w(), view_.h(), grabbed_))
        return "cannot write '" + path + "': " + std::strerror(errno);
    file.commit();
    return "";
}

std::string SceneFiles::exportSvg(const std::string& path) const {
    AtomicFile file(path);
    const Vec<float, 3> background(clearBuffers_.colour[0], clearBuffers_.colour[1],
                                   clearBuffers_.colour[2]);
    if (!SvgWriter::write(file.stream(), {surface_, syncView_.coord(), background}, view_.w(),
                          view_.h()))
        return "cannot write '" + path + "': " + std::strerror(errno);
    file.commit();
    return "";
}

void SceneFiles::frameDrawn() {
    if (!grabFrame_) return;
    grabFrame_ = false;
    const int w = view_.w(), h = view_.h();
    std::vector<std::uint8_t> rows(std::size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    grabbed_.resize(rows.size());
    const std::size_t row = std::size_t(w) * 3;
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t((h - 1 - y) * row), row,
                    grabbed_.begin() + std::ptrdiff_t(y * row));
}

Scene SceneFiles::currentScene() const {
    const FibSurface& s = surface_;
    Scene scene;
    scene.pointCount = s.requestedCount >= 2 ? s.requestedCount : s.points.count();
    scene.sphere = s.sphere;
    scene.density = s.points.uniform   ? Scene::Density::Uniform
                    : s.points.natural ? Scene::Density::Natural
                                       : Scene::Density::Slow;
    scene.adaptive = s.adaptive;
    scene.lineSpiralMask = s.lineSpiralMask & 0xffffu;
    scene.polygonSpiralMask = s.polygonSpiralMask;
    scene.growthSpeed = s.growthSpeed;

    using Mode = Scene::ColourMode;
    scene.pointStyle = {s.pointsVisible, s.pointFlow ? Mode::Flow : Mode::Fixed, s.pointColour,
                        s.pointFlowOffset};
    scene.lineStyle = {s.linesVisible,
                       s.lineFlow     ? Mode::Flow
                       : s.lineMarker ? Mode::Marker
                                      : Mode::Fixed,
                       s.lineColour, s.lineFlowOffset};
    scene.polygonStyle = {s.polygonsVisible,
                          s.polygonFlow     ? Mode::Flow
                          : s.polygonMarker ? Mode::Marker
                                            : Mode::Fixed,
                          s.polygonColour, s.polygonFlowOffset};
    scene.pointSize = std::max(1, int(s.pointSize));
    scene.lineWidth = std::max(1, int(s.lineWidth));
    scene.flatLines = s.lineFlat;
    scene.flatPolygons = s.polygonFlat;
    scene.lighting = s.pointLighting;
    scene.background =
        Vec<float, 3>(clearBuffers_.colour[0], clearBuffers_.colour[1], clearBuffers_.colour[2]);

    // The model's period drifts every frame; the setting is "Inicial". The
    // origin is kept by its field alone.
    scene.period = palette_.periodInitialInput->value();
    scene.periodStep = s.periodStep;
    scene.periodOrigin = palette_.periodOriginInput->value();
    scene.overlay = overlay_.visible;

    scene.centre = trackView_.centre();
    scene.eye = syncView_.coord().pos;
    return scene;
}

void SceneFiles::apply(const Scene& scene) {
    float pointRange[2] = {1.0f, 1.0f}, lineRange[2] = {1.0f, 1.0f};
    if (view_.shown()) {
        view_.make_current();
        glGetFloatv(GL_POINT_SIZE_RANGE, pointRange);
        glGetFloatv(GL_LINE_WIDTH_RANGE, lineRange);
    }
    palette_.showScene(scene, fractionFor(scene.pointSize, pointRange),
                       fractionFor(scene.lineWidth, lineRange));

    trackView_.setCentre(scene.centre);
    Coord eye = syncView_.coord();
    eye.pos = scene.eye;
    syncView_.setCoord(eye);
}
