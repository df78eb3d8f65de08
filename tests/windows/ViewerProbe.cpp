// A test build of Quillow.exe: the same program, plus a recorder of what a
// test cannot see on Wine's X screen, where an OpenGL window inside another
// window may stay black. Never installed.
//   quillow_probe OUT_DIR
// writes into OUT_DIR:
//   first-full.ppm  the view's back buffer at the frame that first shows the
//                   whole ring (the picture quillow-export draws by default)
//   latest.ppm      the back buffer, rewritten every kEvery frames
//   clock.txt       every kEvery frames: "frame time wall", the frame
//                   clock's record and the system's wall clock in seconds
// Each picture is written beside its name and renamed over it, so a reader
// never sees half a file.
#include <FL/gl.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/HeapTrim.h"
#include "app/Quillow.h"
#include "ui/AppIcon.h"

namespace {

constexpr int kEvery = 30;  // frames between recordings

// The system's wall clock (not the performance counter), in seconds.
double wallSeconds() {
    FILETIME t;
    GetSystemTimePreciseAsFileTime(&t);
    const ULONGLONG ticks = (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return double(ticks) * 1e-7;  // 100 ns units
}

class FrameRecorder : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FrameRecorder(Quillow& program, const std::string& dir) : program_(program), dir_(dir) {
        clockLog_ = std::fopen((dir + "/clock.txt").c_str(), "w");
        program.clock.ticked.connect(this, &FrameRecorder::onTick);
        program.glView->drawFrame.connect(this, &FrameRecorder::afterFrame);  // last
    }
    ~FrameRecorder() override {
        if (clockLog_) std::fclose(clockLog_);
    }
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    void onTick(const FrameRef& f) {
        if (clockLog_ && f.frame % kEvery == 0) {
            std::fprintf(clockLog_, "%d %.6f %.6f\n", f.frame, f.time, wallSeconds());
            std::fflush(clockLog_);
        }
    }

    void afterFrame() {
        ++frames_;
        const FibSurface& s = program_.surface;
        if (!fullSeen_ && s.points.size() >= s.points.count()) {
            fullSeen_ = true;
            writeView("first-full.ppm");
        }
        if (frames_ % kEvery == 0) writeView("latest.ppm");
    }

  private:
    void writeView(const std::string& name) const {
        const int w = program_.glView->w(), h = program_.glView->h();
        std::vector<unsigned char> rows(std::size_t(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        const std::string path = dir_ + "/" + name, temp = path + ".part";
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return;
        std::fprintf(f, "P6\n%d %d\n255\n", w, h);
        for (int y = h - 1; y >= 0; --y) std::fwrite(&rows[std::size_t(y) * w * 3], 1, w * 3, f);
        if (std::fclose(f) == 0) MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }

    Quillow& program_;
    const std::string dir_;
    std::FILE* clockLog_ = nullptr;
    int frames_ = 0;
    bool fullSeen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillow_probe OUT_DIR\n");
        return 2;
    }
    raiseHeapTrimThreshold();
    Quillow::chooseVisual();
    static const AppIcon icon;
    icon.makeDefault();
    Quillow program;
    FrameRecorder recorder(program, argv[1]);
    return program.run();
}
