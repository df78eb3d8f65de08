#include "app/CommandLine.h"

#include <string_view>
#include <vector>

#include "i18n/Translation.h"
#include "scene/SceneFile.h"

namespace {

// Texts in the user's language, like the windows'. The options themselves
// (-h, --help, --version, --) are not translated.
constexpr const char* kHelp =
    N_("Uso: quillow [ARCHIVO.quillow]\n"
       "\n"
       "Quillow muestra la filotaxis, los dibujos en espiral de los girasoles y las\n"
       "piñas, creciendo en tiempo real; su paleta de controles cambia cada ajuste.\n"
       "\n"
       "  ARCHIVO.quillow  abre esta escena (guardada con Archivo > Guardar) al empezar;\n"
       "                   un - solo se rechaza: las escenas no se leen de la entrada\n"
       "                   estándar\n"
       "  -h, --help       muestra esta ayuda y termina\n"
       "  --version        muestra la versión y termina\n");

// `problem`, whose "%s" are filled with `values`, as the one line of a
// refusal.
CommandLine::Exit refuse(const char* problem, const std::vector<std::string>& values = {}) {
    return {2, SceneFile::fill(tr("quillow: %s (véase --help)\n"),
                               {SceneFile::fill(tr(problem), values)})};
}

}  // namespace

std::optional<CommandLine::Exit> CommandLine::parse(int argc, const char* const* argv) {
    bool onlyFiles = false;  // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (!onlyFiles && (arg == "--help" || arg == "-h")) return Exit{0, tr(kHelp)};
        if (!onlyFiles && arg == "--version") return Exit{0, "quillow 1.0\n"};
        if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (!onlyFiles && arg.size() > 1 && arg[0] == '-')
            return refuse(N_("opción desconocida «%s»"), {std::string(arg)});
        if (arg.empty()) return refuse(N_("el nombre del archivo de escena está vacío"));
        // Also after "--": a lone "-" stays standard input's name, not a file's.
        if (arg == "-")
            return refuse(
                N_("«-»: las escenas se leen de archivos, no de la entrada estándar; "
                   "./- nombra un archivo llamado -"));
        if (!scenePath_.empty())
            return refuse(N_("un archivo de escena como mucho, no «%s» y «%s» a la vez"),
                          {scenePath_, std::string(arg)});
        scenePath_ = arg;
    }
    return std::nullopt;
}
