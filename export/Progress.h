// How far a long export has come, told on standard error: on a terminal one
// line rewritten in place ("frame 37/300, 24 fps, 11 s left"), for scripts
// one JSON object a line, and nothing when standard error is neither asked
// for nor a terminal. Told at most twice a second, and once more at the end.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class Progress {
  public:
    enum class Mode {
        Auto,  // the line on a terminal, else nothing
        Json,  // one JSON object a line, terminal or not
        None,
    };

    // total: the steps to come; unit: what a step is ("frame").
    Progress(Mode mode, std::FILE* out, int total, std::string unit = "frame");
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` steps of the total are done.
    void update(int done);
    // All done: the last report, and the terminal's line ended.
    void finish();

    // The text of one report (for the tests): the terminal's line or the
    // JSON object, without the line's end.
    static std::string line(const std::string& unit, int done, int total, double perSecond,
                            double secondsLeft);
    static std::string json(const std::string& unit, int done, int total, double perSecond,
                            double secondsLeft);

  private:
    using Clock = std::chrono::steady_clock;
    void report(int done);

    std::FILE* out_;
    bool terminal_ = false, json_ = false;
    int total_;
    std::string unit_;
    Clock::time_point start_, last_;
    bool reported_ = false, finished_ = false;
    int done_ = 0;
};
