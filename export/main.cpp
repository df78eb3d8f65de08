// quillow-export: pictures (PNG, SVG) and parastichy tables of a phyllotaxis
// pattern, made by the viewer's own model and drawing code. Exit status 0 on
// success, 2 for bad input (options, unwritable paths), 1 when the work
// itself fails (no off-screen GL, a failed write).
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "export/ExportOptions.h"
#include "export/ExportScene.h"
#include "export/FamiliesTable.h"
#include "export/GlPicture.h"
#include "writers/AtomicFile.h"
#include "writers/PngWriter.h"
#include "writers/SvgWriter.h"

namespace {

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "quillow-export: %s\n", message.c_str());
    return status;
}

bool endsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    std::string end = s.substr(s.size() - tail.size());
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == tail;
}

}  // namespace

int main(int argc, char** argv) {
    ExportOptions options;
    if (const auto status = ExportOptions::read(argc, argv, options, stdout, stderr))
        return *status;

    // Every file is opened before any work, so an unwritable path is told
    // at once; each is written whole or not at all.
    std::unique_ptr<AtomicFile> picture, table;
    try {
        if (!options.output.empty()) picture = std::make_unique<AtomicFile>(options.output);
    } catch (const AtomicFile::Error& e) {
        return fail(std::string("-o: ") + e.what(), 2);
    }
    try {
        if (options.familiesPath && !options.familiesPath->empty())
            table = std::make_unique<AtomicFile>(*options.familiesPath);
    } catch (const AtomicFile::Error& e) {
        return fail(std::string("--families: ") + e.what(), 2);
    }

    const ExportScene scene(options);
    try {
        if (picture) {
            bool written = false;
            if (endsWith(options.output, ".svg")) {
                written = SvgWriter::write(picture->stream(),
                                           {scene.surface(), scene.view(), scene.background()},
                                           options.width, options.height);
            } else {
                std::optional<GlPicture> pixels;
                try {
                    pixels.emplace(scene, options.width, options.height, options.samples);
                } catch (const std::runtime_error& e) {
                    return fail(std::string("cannot draw a PNG: no off-screen OpenGL context (") +
                                    e.what() +
                                    "); it needs Mesa's EGL surfaceless platform. An SVG "
                                    "(-o FILE.svg) needs no OpenGL.",
                                1);
                }
                written = PngWriter::write(picture->stream(), pixels->width(), pixels->height(),
                                           pixels->rgb());
            }
            if (!written) return fail("cannot write '" + options.output + "'", 1);
            picture->commit();
        }
        if (options.familiesPath) {
            const FamiliesTable families(scene.surface());
            if (table) {
                const bool json = endsWith(*options.familiesPath, ".json");
                const bool written =
                    json ? families.writeJson(table->stream()) : families.writeCsv(table->stream());
                if (!written) return fail("cannot write '" + *options.familiesPath + "'", 1);
                table->commit();
            } else if (!families.writeCsv(stdout) || std::fflush(stdout) != 0) {
                return fail("cannot write the families to standard output", 1);
            }
        }
    } catch (const AtomicFile::Error& e) {
        return fail(e.what(), 1);
    }
    return 0;
}
