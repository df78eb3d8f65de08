#include "app/CommandLine.h"

#include <string_view>

#include "scene/SceneFile.h"

namespace {

constexpr const char* kHelp =
    "Usage: quillow [FILE.quillow]\n"
    "\n"
    "Quillow shows phyllotaxis, the spiral patterns of sunflower heads and pine\n"
    "cones, growing in real time; its control palette changes every setting.\n"
    "\n"
    "  FILE.quillow  open this scene (saved with Archivo > Guardar) at start;\n"
    "                a lone - is refused: scenes are not read from standard input\n"
    "  -h, --help    print this help and exit\n"
    "  --version     print the version and exit\n";

CommandLine::Exit refuse(const std::string& problem) {
    return {2, "quillow: " + problem + " (see --help)\n"};
}

}  // namespace

std::optional<CommandLine::Exit> CommandLine::parse(int argc, const char* const* argv) {
    bool onlyFiles = false;  // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (!onlyFiles && (arg == "--help" || arg == "-h")) return Exit{0, kHelp};
        if (!onlyFiles && arg == "--version") return Exit{0, "quillow 1.0\n"};
        if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (!onlyFiles && arg.size() > 1 && arg[0] == '-')
            return refuse("unknown option '" + std::string(arg) + "'");
        if (arg.empty()) return refuse("the scene file's name is empty");
        // Also after "--": a lone "-" stays standard input's name, not a file's.
        if (arg == "-") return refuse(SceneFile::kDashRefused);
        if (!scenePath_.empty())
            return refuse("one scene file at most, not both '" + scenePath_ + "' and '" +
                          std::string(arg) + "'");
        scenePath_ = arg;
    }
    return std::nullopt;
}
