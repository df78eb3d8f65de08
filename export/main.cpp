// quillow-export: pictures (PNG, SVG), videos (MP4, WebM, GIF, APNG) and
// parastichy tables of a phyllotaxis pattern, made by the viewer's own model
// and drawing code. Exit status 0 on success, 2 for bad options, 1 when a
// file cannot be made (a folder that is missing or read-only, no off-screen
// GL, a failed write, memory running out).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "export/ExportOptions.h"
#include "export/ExportScene.h"
#include "export/FamiliesTable.h"
#include "export/GlPicture.h"
#include "export/MemoryFaultGuard.h"
#include "offscreen/OffscreenGL.h"
#include "phyllotaxis/ParastichyChart.h"
#include "writers/AtomicFile.h"
#include "writers/ChartPicture.h"
#include "writers/ConsoleText.h"
#include "writers/FileExtension.h"
#include "writers/PngWriter.h"
#include "writers/ProgramArguments.h"
#include "writers/SvgWriter.h"
#include "writers/SystemError.h"
#include "writers/TempFileCleanup.h"
#if QUILLOW_VIDEO
#include "export/VideoExport.h"
#endif

namespace {

int fail(const std::string& message, int status) {
    ConsoleText::write(stderr, "quillow-export: " + message + "\n");
    return status;
}

// A write that failed: the file, and why (errno as the writer left it).
std::string writeFailure(const std::string& path) {
    return "cannot write '" + path + "': " + SystemError::text(errno ? errno : EIO);
}

std::string outOfMemory(const ExportOptions& options) {
    if (options.output.empty())
        return "memory ran out making the tables of " + std::to_string(options.scene.pointCount) +
               " points";
    const bool svg = FileExtension::of(options.output) == "svg";
    return "memory ran out making the " + std::to_string(options.width) + "x" +
           std::to_string(options.height) + " picture '" + options.output + "' of " +
           std::to_string(options.scene.pointCount) + " points (" +
           (svg ? "fewer --points need" : "a smaller --size needs") + " less)";
}

// The largest block the GL driver asks for: one of its buffers for the
// picture (colour or depth, 4 bytes a pixel and sample), or the 64 MiB its
// heaps grow by.
std::size_t largestDriverBlock(const ExportOptions& options) {
    const std::size_t buffer =
        std::size_t(options.width) * options.height * 4 * std::size_t(std::max(options.samples, 1));
    return std::max<std::size_t>(buffer, 64u << 20);
}

#if QUILLOW_VIDEO
// A GIF's frames last whole centiseconds: the rate it plays at, when it is
// not the one asked.
void tellGifRate(const VideoSettings& v) {
    if (v.format != VideoSettings::Format::Gif || 100 % v.fps == 0) return;
    std::fprintf(stderr,
                 "quillow-export: a GIF shows each frame for whole centiseconds: %d fps plays "
                 "as %.2f fps (%d cs a frame)\n",
                 v.fps, v.rate(), v.gifDelay);
}

int writeVideo(const ExportOptions& options, AtomicFile& file) {
    std::optional<VideoExport> video;
    try {
        video.emplace(options, file);
    } catch (const VideoWriter::Error& e) {
        return fail(e.what(), 1);
    } catch (const std::runtime_error& e) {
        return fail(std::string("cannot draw a video: no off-screen OpenGL context (") + e.what() +
                        "); it needs Mesa's EGL surfaceless platform.",
                    1);
    }
    tellGifRate(*options.video);
    Progress progress(options.progress, stderr, video->frames());
    try {
        while (!video->done()) {
            video->step();
            progress.update(video->framesDone());
        }
        video->finish();
    } catch (const VideoWriter::Error& e) {
        return fail(e.what(), 1);
    }
    progress.finish();
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    TempFileCleanup::removeOnSignals();
    const ProgramArguments arguments(argc, argv);
    ExportOptions options;
    if (const auto status =
            ExportOptions::read(arguments.count(), arguments.values(), options, stdout, stderr))
        return *status;

    // Every file is opened before any work, so an unwritable path is told
    // at once; each is written whole or not at all.
    std::unique_ptr<AtomicFile> picture, table, chart;
    try {
        if (!options.output.empty()) picture = std::make_unique<AtomicFile>(options.output);
    } catch (const AtomicFile::Error& e) {
        return fail(std::string("-o: ") + e.what(), 1);
    }
    try {
        if (options.familiesPath && !options.familiesPath->empty())
            table = std::make_unique<AtomicFile>(*options.familiesPath);
    } catch (const AtomicFile::Error& e) {
        return fail(std::string("--families: ") + e.what(), 1);
    }
    try {
        if (options.chartPath) chart = std::make_unique<AtomicFile>(*options.chartPath);
    } catch (const AtomicFile::Error& e) {
        return fail(std::string("--chart: ") + e.what(), 1);
    }

#if QUILLOW_VIDEO
    if (options.video) {
        try {
            if (const int status = writeVideo(options, *picture)) return status;
        } catch (const AtomicFile::Error& e) {
            return fail(e.what(), 1);
        } catch (const std::bad_alloc&) {
            return fail("memory ran out making the video '" + options.output + "'", 1);
        }
        picture.reset();
        // The tables, if asked, are the last frame's.
        options.frames = options.video->frames;
    }
#endif

    try {
        const ExportScene scene(options);
        if (picture) {
            bool written = false;
            if (FileExtension::of(options.output) == "svg") {
                written = SvgWriter::write(picture->stream(),
                                           {scene.surface(), scene.view(), scene.background()},
                                           options.width, options.height);
            } else {
                std::optional<GlPicture> pixels;
                try {
                    const MemoryFaultGuard guard(
                        std::string("quillow-export: ") + outOfMemory(options),
                        largestDriverBlock(options));
                    pixels.emplace(scene, options.width, options.height, options.samples);
                } catch (const std::runtime_error& e) {
                    // Mesa cannot load or make its buffers without memory.
                    if (MemoryFaultGuard::memoryShort(largestDriverBlock(options)))
                        throw std::bad_alloc();
                    return fail(std::string("cannot draw a PNG: no off-screen OpenGL context (") +
                                    e.what() + "); it needs " + OffscreenGL::requirement() +
                                    ". An SVG (-o FILE.svg) needs no OpenGL.",
                                1);
                }
                written = PngWriter::write(picture->stream(), pixels->width(), pixels->height(),
                                           pixels->rgb());
                if (!written && errno == ENOMEM) throw std::bad_alloc();
            }
            if (!written) return fail(writeFailure(options.output), 1);
            picture->commit();
        }
        if (options.familiesPath) {
            const FamiliesTable families(scene.surface());
            if (table) {
                const bool json = FileExtension::of(*options.familiesPath) == "json";
                const bool written =
                    json ? families.writeJson(table->stream()) : families.writeCsv(table->stream());
                if (!written) return fail(writeFailure(*options.familiesPath), 1);
                table->commit();
            } else if (!families.writeCsv(stdout) || std::fflush(stdout) != 0) {
                return fail("cannot write the families to standard output", 1);
            }
        }
        if (chart) {
            const ParastichyChart model(scene.surface());
            bool written;
            if (FileExtension::of(*options.chartPath) == "png") {
                const std::vector<std::uint8_t> rgb =
                    ChartPicture::draw(model, options.width, options.height);
                if (rgb.empty()) throw std::bad_alloc();
                written = PngWriter::write(chart->stream(), options.width, options.height, rgb);
            } else {
                written =
                    SvgWriter::writeChart(chart->stream(), model, options.width, options.height);
            }
            if (!written) return fail(writeFailure(*options.chartPath), 1);
            chart->commit();
        }
    } catch (const AtomicFile::Error& e) {
        return fail(e.what(), 1);
    } catch (const std::bad_alloc&) {
        // The files not yet committed are removed as they go out of scope.
        return fail(outOfMemory(options), 1);
    }
    return 0;
}
