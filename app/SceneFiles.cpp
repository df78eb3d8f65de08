/*
 * Carries out the file menu's commands for scenes and exports. path_ names the scene in play, and
 * inFile_ is its state as last read or written. modified() compares that state with the live model
 * to drive the title's "*" and the save question asked before leaving. openFile() reads a scene,
 * applies it to the model and palette and records it through inPlay(). It also sets settleView_ so
 * that frameDrawn() re-reads the camera after the next frame. PNG exports of the view set
 * grabFrame_ and force a redraw, and frameDrawn() reads the back buffer during that draw. SVG,
 * chart and video exports are built from the surface instead.
 */
#include "app/SceneFiles.h"

#include <FL/Fl.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_Value_Input.H>
#include <FL/filename.H>
#include <FL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/UserFolders.h"
#include "i18n/Translation.h"
#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/ParastichyChart.h"
#include "render/ClearBuffers.h"
#include "render/FltkAdaptor.h"
#include "render/SmallOSD.h"
#include "scene/SceneFile.h"
#include "scene/SceneModel.h"
#include "ui/ControlPalette.h"
#include "ui/FileDialogs.h"
#include "ui/ShownName.h"
#include "ui/TypedName.h"
#include "ui/VideoProgress.h"
#include "view/SyncView.h"
#include "view/TrackView.h"
#include "writers/AtomicFile.h"
#include "writers/ChartPicture.h"
#include "writers/FileExtension.h"
#include "writers/NativeFile.h"
#include "writers/PngWriter.h"
#include "writers/SvgWriter.h"
#include "writers/SystemError.h"
#if QUILLOW_VIDEO
#include "app/VideoJob.h"
#include "export/ExportOptions.h"
#include "export/VideoSettings.h"
#endif

namespace {

bool exists(const std::string& path) {
    struct stat st;
    // Any stat failure, not only a missing file, counts as absent.
    return NativeFile::stat(path, st) == 0;
}

// A dialog's message: what failed, translated, over the reason.
std::string failure(const char* what, const std::string& reason) {
    // `what` arrives marked with N_ and untranslated, and is translated here.
    std::string text = tr(what);
    text += '\n';
    text += reason;
    return text;
}

// A translated message with the file's name in place of its "%s".
std::string withName(const char* message, const std::string& name) {
    // `message` must already be translated; the name is inserted as it stands.
    return SceneFile::fill(message, {name});
}

// The system's cause in the user's language: its own text (strerror, which
// follows the locale; the system's message on Windows), but a file held by
// another program is told in words of this program's catalogue.
std::string localCause(const std::string& cause) {
    // SystemError::kInUse is matched exactly; any other cause passes through unchanged.
    return cause == SystemError::kInUse ? tr("en uso por otro programa") : cause;
}

// Why the scene reader refused a file, in the user's language.
std::string refusal(const std::string& path, const SceneFile::Reason& reason) {
    // Each value is treated as a possible system cause, so only one equal to kInUse changes.
    std::vector<std::string> values = reason.values;
    for (std::string& v : values) v = localCause(v);
    // reason.spanish serves as the catalogue key for tr.
    return path + ": " + SceneFile::fill(tr(reason.spanish), values);
}

// A file that cannot be written, in the user's language.
std::string cannotWrite(const std::string& path, const std::string& cause) {
    return SceneFile::fill(tr("no se puede escribir «%s»: %s"), {path, localCause(cause)});
}

// A writer's failure in the user's language. The writers say "cannot write
// 'FILE': CAUSE", perhaps followed by " (syncing its folder)"; FILE is the
// path given or the file a link leads to.
std::string writeFailure(const std::string& path, const std::string& message) {
    const std::string head = "cannot write '";
    // Messages not in the writers' form are returned as they are.
    if (message.rfind(head, 0) != 0) return message;
    const std::string given = head + path + "': ";
    const std::size_t end =
        message.rfind(given, 0) == 0 ? given.size() - 3 : message.find("': ", head.size());
    // Without that separator the message is not split and is returned unchanged.
    if (end == std::string::npos) return message;
    const std::string file = message.substr(head.size(), end - head.size());
    std::string cause = message.substr(end + 3);
    const std::string syncing = " (syncing its folder)";
    // The cause must be longer than the suffix, so a cause made only of the suffix is not emptied.
    if (cause.size() > syncing.size() &&
        cause.compare(cause.size() - syncing.size(), syncing.size(), syncing) == 0) {
        cause.resize(cause.size() - syncing.size());
        return SceneFile::fill(tr("no se puede escribir «%s»: %s (al sincronizar su carpeta)"),
                               {file, localCause(cause)});
    }
    return cannotWrite(file, cause);
}

// The settings and the camera alike, from Scene's own comparison, so that a
// setting added to Scene is compared without being listed here. The period
// as it drifts and the growth reached are left out: they move on their own,
// and only a user's change is one to save. The camera goes through the
// trackball's angles, so it is compared to a millionth.
bool sameView(Scene a, const Scene& b) {
    // Each coordinate may differ by up to 1e-6.
    const auto closeTo = [](const Vec<double, 3>& u, const Vec<double, 3>& v) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(u[i] - v[i]) > 1e-6) return false;
        return true;
    };
    if (!closeTo(a.centre, b.centre) || !closeTo(a.eye, b.eye)) return false;
    // `a` is a copy, so the fields compared separately or ignored can be overwritten with b's
    // before the whole comparison.
    a.centre = b.centre;
    a.eye = b.eye;
    a.growth = b.growth;
    a.currentPeriod = b.currentPeriod;
    return a == b;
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
      view_(view) {
    palette_.showRecentScenes(recent_.paths());
    // The "last" entry is read only when the "folders" group exists.
    if (const auto settings = UserFolders::settings(); settings->groupExists("folders")) {
        char* folder = nullptr;
        Fl_Preferences(*settings, "folders").get("last", folder, "");
        // get allocates the string it returns; it is copied into lastFolder_ and then freed.
        if (folder) lastFolder_ = folder;
        std::free(folder);
    }
}

void SceneFiles::chose(const std::string& folder) {
    // An empty or unchanged folder leaves the settings unwritten.
    if (folder.empty() || folder == lastFolder_) return;
    lastFolder_ = folder;
    const auto settings = UserFolders::settings();
    Fl_Preferences(*settings, "folders").set("last", folder.c_str());
    settings->flush();
}

void SceneFiles::open() {
    // Answering "Cancelar" to the save question aborts before any dialog opens.
    if (!mayLeave()) return;
    const auto chosen = FileDialogs::chooseFile(tr("Abrir escena"), scenesFilter().c_str(),
                                                FileDialogs::Purpose::Open, startFolder(),
                                                TypedName::nameOf(path_));
    if (!chosen) return;
    // The folder is remembered even if the file then fails to open.
    chose(TypedName::folderOf(*chosen));
    const std::string error = openFile(*chosen);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::save() {
    // A scene never saved goes through Save As for its name.
    if (path_.empty()) {
        saveAs();
        return;
    }
    const std::string error = saveFile(path_);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::saveAs() {
    const std::string name =
        askName(tr("Guardar escena como"), scenesFilter(),
                path_.empty() ? tr("escena.quillow") : TypedName::nameOf(path_), {"quillow"});
    if (name.empty()) return;
    const std::string error = saveFile(name);
    if (!error.empty()) FileDialogs::tell(error);
}

std::string SceneFiles::nameAfterScene(const std::string& unnamed,
                                       const std::string& ending) const {
    if (path_.empty()) return unnamed;
    std::string name = TypedName::nameOf(path_);
    // Removes ".quillow", its eight characters, so "girasol.quillow" gives "girasol".
    if (FileExtension::of(name) == "quillow") name.resize(name.size() - 8);
    return name + ending;
}

void SceneFiles::exportImage() {
    const std::string filter = std::string(tr("Imágenes PNG o SVG")) + "\t*.{png,svg}";
    // The scene's name, as a picture of it: girasol.png for girasol.quillow.
    const std::string offered = nameAfterScene(tr("imagen.png"), ".png");
    const std::string name = askName(tr("Exportar imagen"), filter, offered, {"png", "svg"});
    if (name.empty()) return;
    const std::string error = exportImageTo(name);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::exportChart() {
    const std::string filter = std::string(tr("Gráficos SVG o PNG")) + "\t*.{svg,png}";
    // The scene's name: girasol-grafico.svg for girasol.quillow.
    const std::string offered = nameAfterScene(tr("grafico.svg"), tr("-grafico.svg"));
    const std::string name = askName(tr("Exportar gráfico"), filter, offered, {"svg", "png"});
    if (name.empty()) return;
    const std::string error = exportChartTo(name);
    if (!error.empty()) FileDialogs::tell(error);
}

std::string SceneFiles::exportChartTo(const std::string& path) const {
    const char* what = N_("No se puede exportar el gráfico.");
    const std::string ext = FileExtension::of(path);
    // The extension is checked before any chart is built or file opened.
    if (ext != "png" && ext != "svg")
        return failure(what, withName(tr("«%s»: el nombre debe terminar en .svg o .png."),
                                      TypedName::nameOf(path)));
    // PNG charts need ChartPicture; SVG has no such condition.
    if (ext == "png" && !ChartPicture::available())
        return failure(what,
                       tr("Esta versión de Quillow no dibuja gráficos PNG; guárdelo como .svg."));
    const ParastichyChart chart(surface_);
    try {
        // Nothing reaches `path` unless commit() runs. Errors from opening or committing arrive as
        // AtomicFile::Error.
        AtomicFile file(path);
        bool written;
        if (ext == "svg") {
            written = SvgWriter::writeChart(file.stream(), chart, kChartWidth, kChartHeight);
        } else {
            const std::vector<std::uint8_t> rgb =
                ChartPicture::draw(chart, kChartWidth, kChartHeight);
            // An empty picture means drawing failed, and errno is set so the message names a lack
            // of memory.
            if (rgb.empty()) errno = ENOMEM;
            written =
                !rgb.empty() && PngWriter::write(file.stream(), kChartWidth, kChartHeight, rgb);
        }
        // errno is whatever the failed writer or the line above left.
        if (!written) return failure(what, cannotWrite(path, SystemError::text(errno)));
        file.commit();
        return "";
    } catch (const AtomicFile::Error& e) {
        return failure(what, writeFailure(path, e.what()));
    }
}

void SceneFiles::exportVideo() {
#if !QUILLOW_VIDEO
    FileDialogs::tell(tr("Esta versión de Quillow no puede escribir vídeos: se hizo sin FFmpeg."));
#else
    // The earlier answers are offered again, but with the view's current size.
    VideoDialog::Request offered = lastVideo_;
    offered.width = view_.w();
    offered.height = view_.h();
    const auto request = VideoDialog::ask(offered);
    if (!request) return;
    // Kept before the name is asked for, so cancelling the file dialog still keeps these answers.
    lastVideo_ = *request;
    const std::string filter =
        std::string(tr("Vídeos MP4, WebM, GIF o APNG")) + "\t*.{mp4,webm,gif,apng}";
    // The scene's name, as a video of it: girasol.mp4 for girasol.quillow.
    const std::string offeredName = nameAfterScene(tr("crecimiento.mp4"), ".mp4");
    const std::string name =
        askName(tr("Exportar vídeo"), filter, offeredName, {"mp4", "webm", "gif", "apng"});
    if (name.empty()) return;
    const std::string error = exportVideoTo(name, *request);
    // The GIF note is shown only after a successful export.
    if (!error.empty())
        FileDialogs::tell(error);
    else if (VideoSettings::formatOf(FileExtension::of(name)) == VideoSettings::Format::Gif)
        if (const std::string note = gifRateNote(request->fps); !note.empty())
            FileDialogs::tell(note);
#endif
}

#if QUILLOW_VIDEO
std::string SceneFiles::gifRateNote(int fps) {
    VideoSettings gif;
    gif.format = VideoSettings::Format::Gif;
    // The fps is clamped into GIF's range before computing the rate it will really play at.
    gif.setFps(std::clamp(fps, 1, VideoSettings::kMaxGifFps));
    // No note when the played rate equals the fps asked.
    if (gif.rate() == double(gif.fps)) return "";
    char played[32], asked[32], delay[32];
    std::snprintf(played, sizeof played, "%.2f", gif.rate());
    std::snprintf(asked, sizeof asked, "%d", gif.fps);
    std::snprintf(delay, sizeof delay, "%d", gif.gifDelay);
    return SceneFile::fill(tr("El GIF se reproduce a %s fotogramas por segundo, no a %s: un GIF "
                              "muestra cada fotograma un número entero de centésimas de segundo "
                              "(%s por fotograma)."),
                           {played, asked, delay});
}
#endif

std::string SceneFiles::scenesFilter() {
    return std::string(tr("Escenas de Quillow")) + "\t*.quillow";
}

// The open scene's folder, else the last one chosen (in this run or an
// earlier one), else the user's own.
std::string SceneFiles::startFolder() const {
    // The open scene's folder is tried first.
    if (!path_.empty()) {
        char absolute[FL_PATH_MAX];
        fl_filename_absolute(absolute, sizeof absolute, path_.c_str());
        if (const std::string folder = TypedName::folderOf(absolute); !folder.empty())
            return folder;
    }
    // The last folder may be gone since an earlier run chose it.
    if (!lastFolder_.empty() && fl_filename_isdir(lastFolder_.c_str())) return lastFolder_;
    return UserFolders::documents();
}

// Returns "" when the dialog is cancelled, the folder is missing or a replacement is declined.
// Otherwise it returns the path with an extension from `extensions`.
std::string SceneFiles::askName(const char* title, const std::string& filter,
                                const std::string& name,
                                const std::vector<std::string>& extensions) {
    const auto chosen = FileDialogs::chooseFile(title, filter.c_str(), FileDialogs::Purpose::Save,
                                                startFolder(), name);
    if (!chosen) return "";
    const std::string path = TypedName::withExtension(*chosen, extensions);
    const std::string folder = TypedName::folderOf(path);
    // A bare name has no folder to check.
    if (!folder.empty() && !fl_filename_isdir(folder.c_str())) {
        FileDialogs::tell(withName(tr("La carpeta «%s» no existe."), folder));
        return "";
    }
    // The folder is remembered once it is known to exist, even if the replacement is then
    // declined.
    chose(folder);
    if (exists(path) &&
        !FileDialogs::confirm(
            withName(tr("El archivo «%s» ya existe. ¿Reemplazarlo?"), TypedName::nameOf(path))))
        return "";
    return path;
}

std::string SceneFiles::openFile(const std::string& path) {
    const SceneFile::Result read = SceneFile::read(path);
    // On a refusal nothing is applied and the scene in play stays as it was.
    if (!read.scene) return failure(N_("No se puede abrir la escena."), refusal(path, read.reason));
    apply(*read.scene);
    // The scene is recorded as the model holds it after apply rather than as read, so modified()
    // compares values of the same kind.
    inPlay(path, currentScene());
    // The trackball recomputes the camera on its first step, so frameDrawn() replaces inFile_'s
    // camera after the next frame.
    settleView_ = true;
    return "";
}

std::string SceneFiles::saveFile(const std::string& path) {
    const Scene scene = currentScene();
    // write may throw AtomicFile::Error, which leaves path_ and inFile_ unchanged.
    try {
        SceneFile::write(path, scene);
    } catch (const AtomicFile::Error& e) {
        return failure(N_("No se puede guardar la escena."), writeFailure(path, e.what()));
    }
    // The snapshot that was written becomes the unmodified state.
    inPlay(path, scene);
    return "";
}

void SceneFiles::inPlay(const std::string& path, const Scene& scene) {
    // Kept absolute, so that a later change of working folder (a file
    // dialog may make one) cannot make it name another file.
    path_ = NativeFile::absolute(path);
    inFile_ = scene;
    // add() writes the settings, and the palette's menu is refreshed from the new list.
    recent_.add(path_);
    palette_.showRecentScenes(recent_.paths());
}

void SceneFiles::openDropped(std::string path) {
    if (!mayLeave()) return;
    // The dropped file's folder becomes the start folder for the next dialogs.
    chose(TypedName::folderOf(path));
    const std::string error = openFile(path);
    if (!error.empty()) FileDialogs::tell(error);
}

void SceneFiles::openRecent(int index) {
    // The index is checked before mayLeave(), so an invalid index asks nothing.
    if (index < 0 || std::size_t(index) >= recent_.paths().size() || !mayLeave()) return;
    // A copy, because remove() below changes the vector the reference would point into.
    const std::string path = recent_.paths()[std::size_t(index)];
    // A vanished file is taken off the list and the user is told, instead of a failed open.
    if (!exists(path)) {
        recent_.remove(path);
        palette_.showRecentScenes(recent_.paths());
        FileDialogs::tell(withName(tr("La escena «%s» ya no existe; se quita de la lista."), path));
        return;
    }
    const std::string error = openFile(path);
    if (!error.empty()) FileDialogs::tell(error);
}

bool SceneFiles::modified() const {
    // Without a path the scene never counts as modified, so an unsaved new scene raises no
    // question.
    return !path_.empty() && !sameView(currentScene(), inFile_);
}

// Returns true when the caller may go on. A failed save returns false, so the unsaved changes are
// not dropped.
bool SceneFiles::mayLeave() {
    if (!modified()) return true;
    switch (FileDialogs::askSave(
        withName(tr("¿Guardar los cambios de la escena «%s»?"), TypedName::nameOf(path_)))) {
        case FileDialogs::Answer::Save:
            if (const std::string error = saveFile(path_); !error.empty()) {
                FileDialogs::tell(error);
                return false;
            }
            return true;
        case FileDialogs::Answer::Discard:
            return true;
        case FileDialogs::Answer::Cancel:
            break;
    }
    return false;
}

void SceneFiles::queryLeave(bool& leave) {
    // Once an earlier handler has set leave to false, mayLeave() is not asked.
    leave = leave && mayLeave();
}

std::string SceneFiles::title() const {
    // A modified "girasol.quillow" gives "*girasol - " followed by mainTitle.
    if (path_.empty()) return ControlPalette::mainTitle;
    // The window manager takes the title as UTF-8, whatever bytes name the file.
    std::string name = ShownName::of(TypedName::nameOf(path_));
    if (FileExtension::of(name) == "quillow") name.resize(name.size() - 8);
    return (modified() ? "*" : "") + name + " - " + ControlPalette::mainTitle;
}

void SceneFiles::refreshTitle() {
    if (!palette_.mainWindow) return;
    const std::string now = title();
    // Called on every pass of the frame loop; the label is copied only when the text changes.
    if (now == shownTitle_) return;
    shownTitle_ = now;
    palette_.mainWindow->copy_label(now.c_str());
}

std::string SceneFiles::exportImageTo(const std::string& path) {
    const std::string ext = FileExtension::of(path);
    if (ext != "png" && ext != "svg")
        return failure(
            N_("No se puede exportar la imagen."),
            withName(tr("«%s»: el nombre debe terminar en .png o .svg."), TypedName::nameOf(path)));
    try {
        // A PNG is read from the drawn view, and an SVG is written from the surface and camera.
        const std::string error = ext == "png" ? exportPng(path) : exportSvg(path);
        return error.empty() ? "" : failure(N_("No se puede exportar la imagen."), error);
    } catch (const AtomicFile::Error& e) {
        return failure(N_("No se puede exportar la imagen."), writeFailure(path, e.what()));
    }
}

#if !QUILLOW_VIDEO
// A build without video has this stub, which refuses with the same message as exportVideo().
std::string SceneFiles::exportVideoTo(const std::string&, const VideoDialog::Request&) {
    return tr("Esta versión de Quillow no puede escribir vídeos: se hizo sin FFmpeg.");
}
#else
namespace {

// Why a video cannot be made of what was asked, in the user's language;
// "" when it can.
std::string videoRefusal(const VideoDialog::Request& r, const VideoSettings& v) {
    using Format = VideoSettings::Format;
    // GIF has its own lower frame-rate cap.
    const int maxFps = v.format == Format::Gif ? VideoSettings::kMaxGifFps : VideoSettings::kMaxFps;
    // Negated comparisons also reject a NaN duration or orbit speed, since every comparison with
    // NaN is false.
    if (!(r.seconds > 0.0 && r.seconds <= VideoDialog::kMaxSeconds) || r.fps < 1 ||
        r.fps > VideoDialog::kMaxFps || r.width < 1 || r.height < 1 ||
        r.width > VideoDialog::kMaxSide || r.height > VideoDialog::kMaxSide ||
        !(std::abs(r.orbitSpeed) <= VideoDialog::kMaxOrbitSpeed))
        return tr(
            "La duración, los fotogramas por segundo, el tamaño o la órbita se salen de "
            "lo que admite un vídeo.");
    // Beyond the request's own limits, the format's cap applies; only GIF's differs here.
    if (r.fps > maxFps)
        return SceneFile::fill(
            tr("Un GIF muestra cada fotograma centésimas de segundo enteras: como mucho %s "
               "fotogramas por segundo."),
            {std::to_string(maxFps)});
    // H.264's 4:2:0 colour has one sample for every 2x2 pixels.
    if (v.format == Format::Mp4 && (r.width % 2 || r.height % 2))
        return SceneFile::fill(tr("Un MP4 necesita un ancho y un alto pares, no %s."),
                               {std::to_string(r.width) + "x" + std::to_string(r.height)});
    const double frames = v.framesIn(r.seconds);
    if (frames < 1.0) return tr("La duración no llega a un fotograma.");
    // The bound keeps the later conversion of the frame count to int in range.
    if (frames > 10000000.0) return tr("El vídeo tendría más de 10000000 fotogramas.");
    return "";
}

}  // namespace

std::string SceneFiles::exportVideoTo(const std::string& path,
                                      const VideoDialog::Request& request) {
    const auto format = VideoSettings::formatOf(FileExtension::of(path));
    const auto refused = [&](const std::string& reason) {
        return withName(tr("No se puede exportar el vídeo: %s"), reason);
    };
    if (!format)
        return refused(withName(tr("«%s»: el nombre debe terminar en .mp4, .webm, .gif o .apng."),
                                TypedName::nameOf(path)));
    ExportOptions options;
    VideoSettings& video = options.video.emplace();
    video.format = *format;
    // Clamped so setFps gets a valid value; videoRefusal still checks the request's own fps.
    video.setFps(std::clamp(request.fps, 1, VideoSettings::kMaxFps));
    if (const std::string reason = videoRefusal(request, video); !reason.empty())
        return refused(reason);
    video.frames = int(video.framesIn(request.seconds));
    video.orbitSpeed = request.orbitSpeed;
    options.width = request.width;
    options.height = request.height;
    // The scene in play with its growth and drifted period: the video's
    // first frame is the one the view would draw next.
    options.scene = currentScene();

    try {
        AtomicFile file(path);
        std::optional<VideoJob::Outcome> outcome;
        std::string error;
        {
            // The job and the progress window end with this block, before the file is committed or
            // the outcome acted on.
            VideoJob job(options, file);
            VideoProgress progress(
                withName(tr("Exportando «%s»..."), ShownName::of(TypedName::nameOf(path))),
                job.frames());
            // The window's events meanwhile; the frames are the job's.
            while (job.outcome() == VideoJob::Outcome::Running) {
                progress.show(job.framesDone());
                if (progress.cancelled()) job.cancel();
                Fl::wait(0.05);
            }
            outcome = job.outcome();
            // A "Cancelar" that came with the last frame still holds.
            if (progress.cancelled()) outcome = VideoJob::Outcome::Cancelled;
            error = job.error();
        }
        // Only Encoded commits the file; the other outcomes return without committing it.
        switch (*outcome) {
            case VideoJob::Outcome::Encoded:
                file.commit();
                return "";
            case VideoJob::Outcome::Cancelled:
                return withName(tr("Exportación cancelada: no se ha escrito «%s»."), path);
            case VideoJob::Outcome::NoContext:
                return refused(
                    SceneFile::fill(tr("no hay contexto OpenGL fuera de pantalla (%s)"), {error}));
            default:
                return refused(writeFailure(path, error));
        }
    } catch (const AtomicFile::Error& e) {
        return refused(writeFailure(path, e.what()));
    }
}
#endif

// The next frame of the view, drawn as every frame is drawn, read from its
// back buffer before the swap: the picture the user sees, overlay included.
std::string SceneFiles::exportPng(const std::string& path) {
    // The target file is opened before the frame is grabbed, so an unwritable path fails first.
    AtomicFile file(path);
    grabbed_.clear();
    grabFrame_ = true;
    view_.redraw();
    // flush draws now, and the drawFrame signal calls frameDrawn(), which fills grabbed_. The flag
    // is reset in case no frame was drawn.
    Fl::flush();
    grabFrame_ = false;
    // Nothing grabbed means the view drew no frame.
    if (grabbed_.empty())
        return withName(tr("«%s»: la vista no se muestra, así que no tiene imagen"), path);
    if (!PngWriter::write(file.stream(), grabbedWidth_, grabbedHeight_, grabbed_))
        return cannotWrite(path, SystemError::text(errno));
    file.commit();
    return "";
}

std::string SceneFiles::exportSvg(const std::string& path) const {
    AtomicFile file(path);
    // The clear colour's alpha is dropped; the SVG background takes red, green and blue.
    const Vec<float, 3> background(clearBuffers_.colour[0], clearBuffers_.colour[1],
                                   clearBuffers_.colour[2]);
    if (!SvgWriter::write(file.stream(), {surface_, syncView_.coord(), background}, view_.w(),
                          view_.h()))
        return cannotWrite(path, SystemError::text(errno));
    file.commit();
    return "";
}

void SceneFiles::frameDrawn() {
    // The camera settles once, after the first frame following an open.
    if (settleView_) {
        settleView_ = false;
        const Scene now = currentScene();
        inFile_.centre = now.centre;
        inFile_.eye = now.eye;
    }
    if (!grabFrame_) return;
    grabFrame_ = false;
    // The picture is measured in the screen's real pixels, not toolkit units.
    const int w = view_.pixel_w(), h = view_.pixel_h();  // the screen's real pixels
    grabbedWidth_ = w;
    grabbedHeight_ = h;
    // For example, 800x600 needs 1,440,000 bytes.
    std::vector<std::uint8_t> rows(std::size_t(w) * h * 3);
    // Byte alignment packs rows of w*3 bytes without padding; with 4-byte alignment a width of 801
    // would pad each row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    grabbed_.resize(rows.size());
    const std::size_t row = std::size_t(w) * 3;
    // OpenGL returns rows bottom-up and PNG stores them top-down, so row y comes from row h-1-y.
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t((h - 1 - y) * row), row,
                    grabbed_.begin() + std::ptrdiff_t(y * row));
}

// "Inicial" and "Origen" are kept by the palette's fields alone.
SceneModel SceneFiles::model() const {
    // A fresh model is built on each call from references to the live components and the palette's
    // two fields.
    return {surface_,
            clearBuffers_.colour,
            overlay_.visible,
            trackView_,
            syncView_,
            palette_.periodInitialInput->value(),
            palette_.periodOriginInput->value()};
}

Scene SceneFiles::currentScene() const {
    return model().current();
}

void SceneFiles::apply(const Scene& scene) {
    // With the view not shown, both ranges default to 1 to 1.
    SceneModel::SizeRanges ranges{{1.0f, 1.0f}, {1.0f, 1.0f}};
    if (view_.shown()) {
        view_.make_current();
        glGetFloatv(GL_POINT_SIZE_RANGE, ranges.point);
        glGetFloatv(GL_LINE_WIDTH_RANGE, ranges.line);
        // Known now, so a scene opened before the first frame (named on the
        // command line) holds its sizes at once, as the file has them.
        surface_.useSizeRanges(ranges.point, ranges.line);
    }
    // The model first: the palette's spiral lights read its masks.
    model().apply(scene, &ranges);
    // The palette receives each size as a fraction of its driver range.
    palette_.showScene(scene, SceneModel::sizeFraction(scene.pointSize, ranges.point),
                       SceneModel::sizeFraction(scene.lineWidth, ranges.line));
}
