/*
 * Throttled progress reports. update records the count and, at most every 500 ms, calls report.
 * report derives the rate and time left from the time since construction, then prints either a
 * JSON line or the terminal line rewritten in place. finish reports once more regardless of the
 * interval and ends the line; the destructor ends it when a line was printed but finish never ran.
 */
#include "export/Progress.h"

#include <cmath>
#include <cstdio>

// Per platform (ProgressPosix.cpp, ProgressWin32.cpp).
bool progressIsTerminal(std::FILE* out);

namespace {

constexpr auto kInterval = std::chrono::milliseconds(500);

std::string format(const char* pattern, double a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

}  // namespace

Progress::Progress(Mode mode, std::FILE* out, int total, std::string unit)
    : out_(out), total_(total), unit_(std::move(unit)), start_(Clock::now()), last_(start_) {
    json_ = mode == Mode::Json;
    // Json prints whether or not out is a terminal; with None both flags stay false, so update and
    // finish only keep the count.
    terminal_ = mode == Mode::Auto && progressIsTerminal(out);
}

Progress::~Progress() {
    // Ended early (a failure): the terminal's line is ended, so that the
    // message that follows starts on its own.
    if (terminal_ && reported_ && !finished_) std::fputc('\n', out_);
}

std::string Progress::line(const std::string& unit, int done, int total, double perSecond,
                           double secondsLeft) {
    std::string text = unit + " " + std::to_string(done) + "/" + std::to_string(total);
    // Under 10 a second keeps one decimal (2.5 fps); any unit other than "frame" reads as its
    // plural per second, "steps/s".
    if (perSecond > 0.0)
        text += ", " + format(perSecond < 10.0 ? "%.1f" : "%.0f", perSecond) +
                (unit == "frame" ? " fps" : " " + unit + "s/s");
    if (done < total && perSecond > 0.0)
        text += ", " + format("%.0f", std::ceil(secondsLeft)) + " s left";
    return text;
}

std::string Progress::json(const std::string& unit, int done, int total, double perSecond,
                           double secondsLeft) {
    return "{\"" + unit + "\":" + std::to_string(done) + ",\"" + unit +
           "s\":" + std::to_string(total) + ",\"per_second\":" + format("%.3f", perSecond) +
           ",\"seconds_left\":" + format("%.3f", done < total ? secondsLeft : 0.0) + "}";
}

void Progress::update(int done) {
    done_ = done;
    if (!terminal_ && !json_) return;
    const Clock::time_point now = Clock::now();
    // last_ starts at start_, so nothing is printed in the first 500 ms.
    if (now - last_ < kInterval) return;
    last_ = now;
    report(done);
}

void Progress::finish() {
    if (finished_) return;
    finished_ = true;
    if (!terminal_ && !json_) return;
    report(done_);
    if (terminal_) std::fputc('\n', out_);
    std::fflush(out_);
}

void Progress::report(int done) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const double perSecond = seconds > 0.0 && done > 0 ? done / seconds : 0.0;
    // Averaged over the whole run: 37 frames in 1.54 s give 24 a second, and (300 - 37) / 24 ≈
    // 10.96 s left, which line shows as "11 s left".
    const double left = perSecond > 0.0 ? (total_ - done) / perSecond : 0.0;
    if (json_) {
        std::fprintf(out_, "%s\n", json(unit_, done, total_, perSecond, left).c_str());
    } else {
        // Back to the line's start, the new text, the old text's rest erased.
        std::fprintf(out_, "\r%s\033[K", line(unit_, done, total_, perSecond, left).c_str());
        reported_ = true;
    }
    std::fflush(out_);
}
