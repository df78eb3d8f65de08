/*
 * Runs quillow-export through bash inside the fixture's folder and collects its exit status and
 * both output streams from files there, removing those files afterwards; it also lists and reads
 * files for the tests.
 */
#include "tests/export/ExportTool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ExportTool::Result ExportTool::run(const std::string& args, const std::string& prefix) const {
    // Whatever the prefix starts in the background is waited for.
    const std::string cmd = "cd '" + dir_.string() + "' && { " + prefix + " '" + QUILLOW_EXPORT +
                            "' " + args + " >stdout.txt 2>stderr.txt; s=\\$?; wait; exit \\$s; }";
    Result r;
    // The backslashed dollars get through the outer shell, so bash itself sees $?, keeps the
    // tool's status across the wait and exits with it.
    const int raw = std::system(("bash -c \"" + cmd + "\"").c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(file("stdout.txt"));
    r.err = slurp(file("stderr.txt"));
    fs::remove(file("stdout.txt"));
    fs::remove(file("stderr.txt"));
    return r;
}

std::vector<std::string> ExportTool::listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ExportTool::slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
