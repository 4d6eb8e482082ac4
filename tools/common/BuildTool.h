#pragma once
// What the build tools (content, art, pack) share: their command line, writing a file only when
// its bytes change, running independent jobs on a few threads, the stamp a run that succeeded
// leaves, and main's report of what stopped a run. Failures are std::runtime_error whose message
// names the file at fault.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace buildtool {

struct Options {
    std::filesystem::path source;
    std::filesystem::path out;
    std::filesystem::path stamp;
    std::filesystem::path packs;  // only for tools that take --packs
};

// --source DIR --out DIR [--packs DIR] [--stamp FILE]; `name` is the tool's, for the usage line.
Options ParseOptions(int argc, char** argv, const std::string& name, bool takesPacks);

// Writes `bytes` at `target` through a temporary file, making its folder; a file that already
// holds those bytes is left alone, so it keeps its time stamp.
void WriteIfChanged(const std::filesystem::path& target, const std::string& bytes);

// Runs job(0) .. job(count - 1) on up to eight threads; the first failure in job order is
// rethrown once all have ended.
void RunJobs(std::size_t count, const std::function<void(std::size_t)>& job);

// The stamp of a run that succeeded: one line per file written. Nothing without a stamp path.
void WriteStamp(const std::filesystem::path& stamp, const std::vector<std::string>& lines);

// main's body: runs `run`, and reports an exception as "<name>: error: <what>" with exit code 1.
int Main(const char* name, int (*run)(int, char**), int argc, char** argv);

}  // namespace buildtool
