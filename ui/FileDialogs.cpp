#include "ui/FileDialogs.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

FileDialogs::ChooseFile FileDialogs::chooseFile = [](const char* title, const char* filter,
                                                     const std::string& start) {
    const char* chosen = fl_file_chooser(title, filter, start.c_str());
    return chosen && *chosen ? std::optional<std::string>(chosen) : std::nullopt;
};

FileDialogs::Confirm FileDialogs::confirm = [](const std::string& question) {
    fl_message_title("Quillow");
    return fl_choice("%s", "Cancelar", "Reemplazar", nullptr, question.c_str()) == 1;
};

FileDialogs::Tell FileDialogs::tell = [](const std::string& message) {
    fl_message_title("Quillow");
    fl_alert("%s", message.c_str());
};

void FileDialogs::useSpanishLabels() {
    fl_ok = "Aceptar";
    fl_cancel = "Cancelar";
    fl_yes = "Sí";
    fl_no = "No";
    fl_close = "Cerrar";
    Fl_File_Chooser::add_favorites_label = "Añadir a favoritos";
    Fl_File_Chooser::all_files_label = "Todos los archivos (*)";
    Fl_File_Chooser::custom_filter_label = "Filtro propio";
    Fl_File_Chooser::existing_file_label = "Elija un archivo que exista.";
    Fl_File_Chooser::favorites_label = "Favoritos";
    Fl_File_Chooser::filename_label = "Nombre:";
    Fl_File_Chooser::filesystems_label = "Sistemas de archivos";
    Fl_File_Chooser::manage_favorites_label = "Organizar favoritos";
    Fl_File_Chooser::new_directory_label = "Nombre de la carpeta nueva:";
    Fl_File_Chooser::new_directory_tooltip = "Crear una carpeta nueva.";
    Fl_File_Chooser::preview_label = "Vista previa";
    Fl_File_Chooser::save_label = "Guardar";
    Fl_File_Chooser::show_label = "Mostrar:";
    Fl_File_Chooser::hidden_label = "Mostrar archivos ocultos";
}
