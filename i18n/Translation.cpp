/*
 * Making a Translation opens the catalogue for the environment's language, then points the
 * toolkit's global dialog button texts and file chooser labels at tr() of their Spanish texts,
 * which stay valid until the program ends and so may be kept by the toolkit.
 */
#include "i18n/Translation.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

Translation::Translation() {
    // open() runs first so that every tr() below looks up in the catalogue it chose.
    catalogue::open();

    // Buttons of the toolkit's message, question and colour dialogs.
    fl_ok = tr("Aceptar");
    fl_cancel = tr("Cancelar");
    fl_yes = tr("Sí");
    fl_no = tr("No");
    fl_close = tr("Cerrar");

    // The toolkit's file chooser reads these when one is made.
    Fl_File_Chooser::add_favorites_label = tr("Añadir a favoritos");
    Fl_File_Chooser::all_files_label = tr("Todos los archivos (*)");
    Fl_File_Chooser::custom_filter_label = tr("Filtro personalizado");
    Fl_File_Chooser::existing_file_label = tr("Elija un archivo que exista.");
    Fl_File_Chooser::favorites_label = tr("Favoritos");
    Fl_File_Chooser::filename_label = tr("Archivo:");
    Fl_File_Chooser::filesystems_label = tr("Sistemas de archivos");
    Fl_File_Chooser::manage_favorites_label = tr("Ordenar favoritos");
    Fl_File_Chooser::new_directory_label = tr("¿Nueva carpeta?");
    Fl_File_Chooser::new_directory_tooltip = tr("Crear una carpeta nueva.");
    Fl_File_Chooser::preview_label = tr("Previa");
    Fl_File_Chooser::save_label = tr("Guardar");
    Fl_File_Chooser::show_label = tr("Ver:");
    Fl_File_Chooser::hidden_label = tr("Mostrar ocultos");
}
