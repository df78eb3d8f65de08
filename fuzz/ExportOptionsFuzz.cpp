// quillow-export's command line: the fuzzer's bytes, split at NUL bytes,
// are the arguments after the program's name (as the shell hands them over,
// no argument holds a NUL). Whatever they are, the command-line step either
// prints help or the version (status 0), refuses in exactly one line on
// standard error (status 2), or accepts options that all lie inside the
// ranges the tool promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/ExportOptions.h"
#include "fuzz/Require.h"

namespace {

// Text written to a FILE*, read back when it is closed.
class CapturedStream {
  public:
    // data_ and size_ are declared before file_, so they already hold their start values when
    // open_memstream is handed their addresses; require stops the run if no stream could be made.
    CapturedStream() : file_(open_memstream(&data_, &size_)) { require(file_, "open_memstream"); }
    // The stream owns the buffer until it is closed, so fclose comes before free.
    ~CapturedStream() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* file() const { return file_; }
    // A memory stream updates data_ and size_ only on a flush or close, so text flushes first; the
    // stream stays open for more.
    std::string text() {
        std::fflush(file_);
        return std::string(data_, size_);
    }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// True only when the sole newline is the last character: "x\n" passes, "x" fails (find gives npos)
// and "a\nb\n" fails (first newline at 1, not 3).
bool isOneLine(const std::string& s) {
    return !s.empty() && s.find('\n') == s.size() - 1;
}

void checkAccepted(const ExportOptions& o) {
    require(o.scene.pointCount >= 50 && o.scene.pointCount <= 99999, "--points inside 50..99999");
    require(o.scene.pointSize >= 1 && o.scene.pointSize <= 64, "--point-size inside 1..64");
    require(o.scene.lineWidth >= 1 && o.scene.lineWidth <= 64, "--line-width inside 1..64");
    require(o.width >= 1 && o.width <= 8192 && o.height >= 1 && o.height <= 8192,
            "--size sides inside 1..8192");
    require(o.samples == 0 || o.samples == 4, "--samples 0 or 4");
    // With 4 samples, 4096x4096 passes while 4097x4096 fails; the product is taken in 64 bits.
    require(o.samples == 0 || std::int64_t(o.width) * o.height <= std::int64_t(4096) * 4096,
            "--samples 4 only up to 4096x4096 pixels");
    require(!o.frames || (*o.frames >= 1 && *o.frames <= 10000000), "--frames inside 1..1e7");
    require(o.scene.growthSpeed >= 0.001 && o.scene.growthSpeed <= 1.0, "--speed inside 0.001..1");
    require(o.distance >= 0.1 && o.distance <= 100.0, "--distance inside 0.1..100");
    require(std::isfinite(o.scene.period), "--period finite");
    require(!o.orbit ||
                (std::isfinite((*o.orbit)[0]) && (*o.orbit)[1] >= -90.0 && (*o.orbit)[1] <= 90.0),
            "--orbit finite, pitch inside -90..90");
    // Bits 16 and up must be clear, so only the 16 low bits can name line families.
    require((o.scene.lineSpiralMask >> 16) == 0, "line families among the 16 steps 1..1597");
    const std::uint32_t polygons = o.scene.polygonSpiralMask;
    // Clearing the lowest set bit leaves zero only when exactly one bit was set: 8 & 7 is 0, but
    // 12 & 11 is 8.
    require(polygons != 0 && (polygons >> 16) == 0 && (polygons & (polygons - 1)) == 0,
            "one polygon family among the 16 steps");
    for (const auto* style : {&o.scene.pointStyle, &o.scene.lineStyle, &o.scene.polygonStyle})
        for (int i = 0; i < 3; ++i)
            require(style->colour[i] >= 0.0f && style->colour[i] <= 1.0f, "colour 0..1");
    require(!o.output.empty() || o.familiesPath.has_value(), "something to write");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // argv[0] is the program's name, as a shell would give it.
    std::vector<std::string> args{"quillow-export"};
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    // The text after the last NUL is kept even when empty: "a\0b" gives "a" and "b", "a\0" gives
    // "a" and "". Empty input gives no arguments.
    if (size > 0) args.push_back(arg);
    std::vector<const char*> argv;
    // args is not changed after this, so the c_str pointers stay valid; argv ends in nullptr as
    // C's argv does.
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    ExportOptions options;
    CapturedStream info, errors;
    const auto status =
        ExportOptions::read(int(args.size()), argv.data(), options, info.file(), errors.file());
    const std::string out = info.text(), err = errors.text();
    // No status means the options were accepted and the tool would go on to work.
    if (!status) {
        require(out.empty() && err.empty(), "accepted options print nothing");
        checkAccepted(options);
    } else if (*status == 0) {
        require(!out.empty() && err.empty(), "--help and --version print to standard output only");
    } else {
        require(*status == 2, "a refusal has status 2");
        require(out.empty(), "a refusal prints nothing on standard output");
        require(isOneLine(err), "a refusal is one line");
        require(err.rfind("quillow-export: ", 0) == 0, "a refusal names the tool");
    }
    return 0;
}
