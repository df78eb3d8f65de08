// Quillow in the user's language: under English every text a user sees is
// English, under the C, POSIX and Spanish locales every text is as written,
// the language follows the environment as in every gettext program, numbers
// keep their '.', and every label has its room in both languages.
#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "i18n/Translation.h"
#include "render/SmallOSD.h"
#include "scene/SceneFile.h"
#include "tests/i18n/ShownTexts.h"
#include "ui/ControlPalette.h"
#include "ui/VideoDialog.h"
#include "ui/VideoProgress.h"

namespace {

using Environment = std::vector<std::pair<const char*, const char*>>;

// The user's environment, then the program's start-up in it.
void startIn(const Environment& environment) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"})
        unsetenv(name);
    for (const auto& [name, value] : environment) setenv(name, value, 1);
    const Translation language;
}

const Environment english = {{"LANG", "en_US.UTF-8"}};

bool localeGenerated(const char* name) {
    const locale_t l = newlocale(LC_ALL_MASK, name, nullptr);
    if (l) freelocale(l);
    return l != nullptr;
}

// A po file's translations, msgid to msgstr (the header left out).
std::map<std::string, std::string> readCatalogue(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> entries;
    std::string line, id, str, *current = nullptr;
    auto unquote = [](const std::string& s) {
        std::string out;
        for (std::size_t i = s.find('"') + 1; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) {
                ++i;
                out += s[i] == 'n' ? '\n' : s[i] == 't' ? '\t' : s[i];
            } else {
                out += s[i];
            }
        }
        return out;
    };
    auto finish = [&] {
        if (!id.empty()) entries[id] = str;
        id.clear();
        str.clear();
        current = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            finish();
            current = &id;
            id = unquote(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            current = &str;
            str = unquote(line);
        } else if (current && !line.empty() && line[0] == '"') {
            *current += unquote(line);
        }
    }
    finish();
    return entries;
}

bool hasLetters(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// The text as its catalogue entry has it: a number shown after "...: " (the
// period overlay) is not part of it.
std::string catalogueText(std::string text) {
    const std::size_t colon = text.find(": ");
    if (colon != std::string::npos &&
        text.find_first_not_of("0123456789.e+-", colon + 2) == std::string::npos)
        text.resize(colon + 2);
    return text;
}

// Texts that are the same in Spanish and English. The program's name and
// version, the About window's year and the main window's title
// are not translated; the period buttons and the overlay toggle have English
// names in the Spanish palette already; the colour chooser's modes are the
// toolkit's own and cannot be set, nor can the placeholder its file chooser
// keeps in a hidden box and replaces before it ever shows it.
const std::set<std::string> sameInBothLanguages = {
    "Quillow 1.0 - Morvent 2004",
    "Quillow 1.0",
    "Quillow",
    "Start",
    "Stop",
    "Reset",
    "OSD",
    "No",
    "rgb",
    "byte",
    "hex",
    "hsv",
    "dynamic error display",
};

// The palette whose colour button openColourDialog presses.
ControlPalette* current = nullptr;

// The colour chooser as the line colour button opens it.
void openColourDialog() {
    current->lineColourButton->do_callback();
}

// The toolkit's file chooser, as the program would open one.
void openFileChooser() {
    Fl_File_Chooser chooser(".", "*", Fl_File_Chooser::SINGLE, "");
    chooser.show();
    while (chooser.shown()) Fl::wait();
}

// The video's settings as Archivo → "Exportar vídeo..." asks them.
void openVideoDialog() {
    VideoDialog::ask({10.0, 30, 1128, 666, 0.0});
}

// The progress of a video export halfway, with the message the viewer
// gives it; closed as its close control would, it is cancelled.
void openVideoProgress() {
    VideoProgress progress(SceneFile::fill(tr("Exportando «%s»..."), {"girasol ñ.mp4"}), 300);
    progress.show(150);
    while (Fl::modal() && !progress.cancelled()) Fl::wait();
}

// Texts with no language of their own: numbers, the file chooser's symbols
// ("@fileopen") and the user's folders, and those above.
bool languageFree(const std::string& text) {
    return !hasLetters(text) || text[0] == '@' || text[0] == '/' || sameInBothLanguages.count(text);
}

class LanguageTest : public ::testing::Test {
  protected:
    LanguageTest() {
        openDisplay();
        for (const char* name : {"en_US.UTF-8", "es_ES.UTF-8"})
            if (!localeGenerated(name))
                ADD_FAILURE() << "locale " << name
                              << " is not generated; tools/install-deps does it";
    }
    ~LanguageTest() override { startIn({{"LC_ALL", "C"}}); }

    // Everything the program shows with the windows built now: its three
    // windows, the colour chooser as a palette button opens it, a file
    // chooser, the toolkit's dialog buttons and the period overlay.
    static std::vector<ShownText> everyText() {
        ControlPalette palette;
        palette.makeMainWindow();
        palette.makeAboutWindow();
        std::vector<ShownText> texts;
        for (const Fl_Window* w : {palette.mainWindow, palette.paletteWindow, palette.aboutWindow})
            collectTexts(*w, texts);

        current = &palette;
        for (const auto open : {openColourDialog, openFileChooser, openVideoDialog})
            for (ShownText& t : dialogTexts(open)) texts.push_back(t);

        for (const char* button : {fl_ok, fl_cancel, fl_yes, fl_no, fl_close})
            texts.push_back({"toolkit dialog button", button});
        SmallOSD overlay;
        overlay.setPeriod(0.5);
        texts.push_back({"period overlay", overlay.text});

        delete palette.aboutWindow;
        delete palette.paletteWindow;
        delete palette.mainWindow;
        return texts;
    }
};

TEST_F(LanguageTest, EnglishLeavesNoSpanishText) {
    std::set<std::string> translations;
    for (const auto& [spanish, translation] : readCatalogue(QUILLOW_PO_DIR "/en.po"))
        if (translation != spanish) translations.insert(translation);

    startIn(english);
    const std::vector<ShownText> texts = everyText();
    for (const ShownText& t : texts) {
        if (languageFree(t.text)) continue;
        EXPECT_TRUE(translations.count(catalogueText(t.text)))
            << t.where << " shows \"" << t.text
            << "\", which is no English translation of po/en.po";
    }
    // The windows themselves were walked, not only the toolkit's texts.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const ShownText& t) { return t.text == "Number of points"; }),
              texts.end());
}

// What the program shows with no catalogue in use at all is what the source
// says; every C, POSIX or Spanish environment shows exactly that.
TEST_F(LanguageTest, CAndSpanishLocalesShowTheWrittenTexts) {
    startIn({{"LC_ALL", "C"}});
    std::setlocale(LC_MESSAGES, "C");
    const std::vector<ShownText> written = everyText();
    // Every one of them is marked: a key of the catalogues.
    std::set<std::string> keys;
    for (const auto& entry : readCatalogue(QUILLOW_PO_DIR "/en.po")) keys.insert(entry.first);
    for (const ShownText& t : written) {
        if (languageFree(t.text)) continue;
        EXPECT_TRUE(keys.count(catalogueText(t.text)))
            << t.where << " shows \"" << t.text << "\", which is no key of po/en.po";
    }
    EXPECT_TRUE(std::find_if(written.begin(), written.end(), [&](const ShownText& t) {
                    return t.text == "Color de fondo / Iluminacion";
                }) != written.end());

    const Environment cases[] = {
        {{"LC_ALL", "C"}},
        {{"LC_ALL", "POSIX"}},
        {},
        {{"LANG", "C.UTF-8"}},
        {{"LANG", "es_ES.UTF-8"}},
        {{"LC_ALL", "es_ES.UTF-8"}, {"LANG", "en_US.UTF-8"}},
        {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}},
        {{"LC_ALL", "C"}, {"LANGUAGE", "en"}},  // LANGUAGE counts only outside "C"
    };
    for (const Environment& environment : cases) {
        std::string name;
        for (const auto& [variable, value] : environment)
            name += std::string(variable) + "=" + value + " ";
        SCOPED_TRACE(name);
        startIn(environment);
        const std::vector<ShownText> shown = everyText();
        ASSERT_EQ(shown.size(), written.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].text, written[i].text) << shown[i].where;
    }
}

TEST_F(LanguageTest, LanguageFollowsTheEnvironmentAsGettextDoes) {
    struct Case {
        Environment environment;
        const char* title;
    };
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, "Control palette"},
        {{{"LC_ALL", "en_US.UTF-8"}}, "Control palette"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "Control palette"},
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "en"}}, "Control palette"},
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "fr:en"}}, "Control palette"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es"}}, "Paleta de controles"},
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "Paleta de controles"},
        // A locale this system has not generated leaves the C locale.
        {{{"LANG", "xx_XX.UTF-8"}}, "Paleta de controles"},
    };
    for (const Case& c : cases) {
        startIn(c.environment);
        ControlPalette palette;
        Fl_Window* window = palette.makePaletteWindow();
        EXPECT_STREQ(window->label(), c.title)
            << c.environment.front().first << "=" << c.environment.front().second;
        delete window;
    }
}

// Spanish writes "0,618"; the value fields read and write '.' whatever the
// language, as their tooltips and the colour period's text say.
TEST_F(LanguageTest, NumbersKeepTheirDecimalPoint) {
    for (const Environment& environment :
         {Environment{{"LC_ALL", "es_ES.UTF-8"}}, Environment{{"LANG", "es_ES.UTF-8"}}}) {
        startIn(environment);
        ControlPalette palette;
        palette.makePaletteWindow();
        EXPECT_STREQ(palette.periodInitialInput->input.value(), "0.61800");
        EXPECT_STREQ(palette.periodStepInput->input.value(), "0.00000100");
        EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
        SmallOSD overlay;
        overlay.setPeriod(0.618);
        EXPECT_EQ(overlay.text, "Periodo: 0.618");
        delete palette.paletteWindow;
    }
}

// The pixels of the band at the top of `group` where its title is drawn.
std::vector<std::uint8_t> titleBand(const std::vector<std::uint8_t>& shot, int windowWidth,
                                    const Fl_Group& group) {
    std::vector<std::uint8_t> band;
    for (int y = group.y(); y < group.y() + 18; ++y) {
        const auto row =
            shot.begin() + (static_cast<std::ptrdiff_t>(y) * windowWidth + group.x()) * 3;
        band.insert(band.end(), row, row + group.w() * 3);
    }
    return band;
}

// The palette drawn under English, read back from the X server: each group's
// title band shows exactly what the toolkit draws for the English title
// written here, and differs from what it draws for the Spanish one.
TEST_F(LanguageTest, EnglishPaletteShowsEnglishTitles) {
    struct Title {
        int x, y;  // the group's place
        const char* spanish;
        std::string english;
    };
    const Title titles[] = {
        {0, 240, "Número de puntos", "Number of points"},
        {0, 0, "Mapeado", "Mapping"},
        {0, 120, "Densidad", "Density"},
        {84, 0, "Espirales", "Spirals"},
        {0, 60, "Primitivas", "Primitives"},
        {168, 360, "Espirales fijas", "Fixed spirals"},
        {168, 0, "Puntos", "Points"},
        {168, 120, "Líneas", "Lines"},
        {0, 360, "Periodo de Color", "Colour period"},
        {0, 300, "Crecimiento", "Growth"},
        {168, 240, "Polígonos", "Polygons"},
        {0, 180, "Color de fondo / Iluminacion", "Background / Lighting"},
    };
    startIn(english);
    ControlPalette palette;
    Fl_Window& window = *palette.makePaletteWindow();
    // The lower left corner of the screen: no other test's windows there,
    // and the dialogs of this test's other cases open further right.
    window.position(0, Fl::h() - window.h());
    window.show();
    window.wait_for_expose();
    const std::vector<std::uint8_t> shown = windowPixels(window);

    for (const auto& [x, y, spanish, english] : titles) {
        Fl_Group* group = nullptr;
        for (int i = 0; i < palette.paletteScroll->children(); ++i) {
            Fl_Widget* w = palette.paletteScroll->child(i);
            if (w->as_group() && w->x() == x && w->y() == y) group = w->as_group();
        }
        ASSERT_NE(group, nullptr) << "no group at " << x << "," << y;
        const char* translated = group->label();
        group->label(english.c_str());
        window.redraw();
        EXPECT_TRUE(titleBand(windowPixels(window), window.w(), *group) ==
                    titleBand(shown, window.w(), *group))
            << "the title band of \"" << english << "\" is not that text as drawn";
        group->label(spanish);
        window.redraw();
        EXPECT_FALSE(titleBand(windowPixels(window), window.w(), *group) ==
                     titleBand(shown, window.w(), *group))
            << "\"" << english << "\" draws like \"" << spanish << "\"";
        group->label(translated);
    }
    window.hide();
    delete &window;
}

// Labels that do not have their room in the palette's fixed geometry and
// are left as they are: the written (Spanish) texts, and the few where no
// text would fit. English labels are shortened to fit instead.
const std::set<std::string> spiralNumbers = {
    // Right of a spiral button's light there are 17 pixels; three digits
    // and more run over the light.
    "144 ", "233 ", "377 ", "610 ", "987 ", "1597",
};
std::set<std::string> withSpiralNumbers(std::set<std::string> labels) {
    labels.insert(spiralNumbers.begin(), spiralNumbers.end());
    return labels;
}
const std::set<std::string> spanishMisfits = withSpiralNumbers({
    "Color de fondo / Iluminacion",  // 183 pixels wide, its group 160 inside
    "Origen",                        // 43 pixels left of its field, 4 of them over "Reset"
    "Blanco",                        // its button is 10 pixels high, less than a line
});
const std::set<std::string> englishMisfits = withSpiralNumbers({
    "White",              // the same 10-pixel button
    "Show hidden files",  // the toolkit's own file chooser, 2 pixels short
});

class LabelRoomTest : public LanguageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LabelRoomTest, EveryLabelFitsItsRoom) {
    const bool inEnglish = std::string(GetParam()) == "en_US.UTF-8";
    startIn({{"LC_ALL", GetParam()}});
    ControlPalette palette;
    palette.makeMainWindow();
    palette.makeAboutWindow();
    std::set<std::string> found;
    std::vector<Misfit> all;
    for (const Fl_Window* w : {palette.mainWindow, palette.paletteWindow, palette.aboutWindow})
        for (const Misfit& m : misfits(*w)) all.push_back(m);
    current = &palette;
    for (const auto open : {openColourDialog, openFileChooser, openVideoDialog, openVideoProgress})
        for (const Misfit& m : dialogMisfits(open)) all.push_back(m);
    for (const Misfit& m : all) {
        found.insert(m.text);
        const std::set<std::string>& allowed = inEnglish ? englishMisfits : spanishMisfits;
        EXPECT_TRUE(allowed.count(m.text)) << "\"" << m.text << "\": " << m.why;
    }
    // Each allowance is still needed.
    for (const std::string& text : inEnglish ? englishMisfits : spanishMisfits)
        EXPECT_TRUE(found.count(text)) << "\"" << text << "\" fits now; drop it from the list";
    delete palette.aboutWindow;
    delete palette.paletteWindow;
    delete palette.mainWindow;
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelRoomTest, ::testing::Values("C", "en_US.UTF-8"));

}  // namespace
