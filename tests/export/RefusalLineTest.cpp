// quillow-export's command-line step: a refusal is one line on standard
// error with status 2, even when the refused value holds a newline or a
// terminal's escape character; help and version go to standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "export/ExportOptions.h"

namespace {

struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), "quillow-export");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    char *outData = nullptr, *errData = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outData, &outSize);
    std::FILE* err = open_memstream(&errData, &errSize);
    ExportOptions options;
    Outcome o;
    o.status = ExportOptions::read(int(args.size()), argv.data(), options, out, err);
    std::fclose(out);
    std::fclose(err);
    o.out.assign(outData, outSize);
    o.err.assign(errData, errSize);
    std::free(outData);
    std::free(errData);
    return o;
}

}  // namespace

TEST(ExportRefusal, ControlCharactersInAValueAreShownNotPrinted) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"--density", "natural\nslow", "-o", "a.png"},
         "quillow-export: --density: 'natural\\nslow' is not allowed (uniform, natural or slow) "
         "(see --help)\n"},
        {{"--points", "\x1b[2J", "-o", "a.png"},
         "quillow-export: --points: '\\x1b[2J' is not allowed (a whole number from 50 to 99999) "
         "(see --help)\n"},
        {{"-o", "a\tb.txt"},
         std::string("quillow-export: -o: 'a\\tb.txt' is not allowed (FILE.png or FILE.svg") +
             (QUILLOW_VIDEO ? ", or a video: FILE.mp4, FILE.webm, FILE.gif or FILE.apng" : "") +
             ") (see --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, c.line);
        EXPECT_EQ(o.out, "");
    }
    // The toolkit's own refusals (an unknown option) pass the same way.
    const Outcome unknown = run({"--what\nnow"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.find('\n'), unknown.err.size() - 1) << unknown.err;
}

TEST(ExportRefusal, HelpAndWorkToDo) {
    const Outcome help = run({"--version"});
    EXPECT_EQ(help.status, 0);
    // A build with videos links x264 (through FFmpeg): its version says
    // under which licence the binary goes.
    EXPECT_EQ(help.out, std::string("quillow-export 1.0\n") +
                            (QUILLOW_VIDEO ? "Videos through FFmpeg (libavformat, libavcodec, "
                                             "libswscale), whose H.264 encoder is x264:\nthis "
                                             "binary links GPL code and is distributed under the "
                                             "GNU GPL version 2 or later.\nQuillow's own sources "
                                             "are under the MIT licence.\n"
                                           : ""));
    EXPECT_EQ(help.err, "");
    const Outcome work = run({"-o", "a.png"});
    EXPECT_EQ(work.status, std::nullopt);
    EXPECT_EQ(work.out + work.err, "");
}
