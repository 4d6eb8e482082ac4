/*
 * Carries a command-line tool from its arguments to its exit code. Main runs the tool and turns an
 * exception into a message, so the other functions just throw. ParseOptions supplies the paths,
 * RunJobs brings a worker's exception back to the calling thread, and WriteIfChanged puts bytes on
 * disk. WriteStamp belongs last in a run, because its file says the outputs are in place.
 */
#include "BuildTool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace buildtool {

namespace fs = std::filesystem;

Options ParseOptions(int argc, char** argv, const std::string& name, bool takesPacks) {
    const std::string usage = std::string("--source DIR --out DIR") + (takesPacks ? " [--packs DIR]" : "") +
                              " [--stamp FILE]";
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves `i` onto the value it takes, so the loop goes on with the next flag; a flag at the
        // very end has none and throws.
        auto value = [&]() -> fs::path {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
            return argv[++i];
        };
        if (a == "--source")
            o.source = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--stamp")
            o.stamp = value();
        else if (a == "--packs" && takesPacks)
            o.packs = value();
        else
            throw std::runtime_error("unknown argument " + a + " (use " + usage + ")");
    }
    if (o.source.empty() || o.out.empty()) throw std::runtime_error("usage: " + name + " " + usage);
    return o;
}

void WriteIfChanged(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw std::runtime_error(target.parent_path().string() + ": cannot be made: " + ec.message());
    // Comparing sizes first spares reading a file that cannot match.
    if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == bytes.size()) {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == bytes) return;
    }
    // The temporary file sits in the target's own folder, so the rename stays on one file system
    // and a failed write leaves the old target as it was.
    fs::path temp = target;
    temp += ".part";
    {
        // This block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
    }
    fs::rename(temp, target, ec);
    if (ec) throw std::runtime_error(target.string() + ": cannot be replaced: " + ec.message());
}

void RunJobs(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic `next++` hands out each index once, so a worker that finishes early takes the
        // next waiting job.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                // Job i writes slot i alone, so no lock is needed. An exception leaving a thread
                // would end the process; kept here, it lets the worker go on.
                errors[i] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives one
    // worker.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

void WriteStamp(const fs::path& stamp, const std::vector<std::string>& lines) {
    if (stamp.empty()) return;
    std::ofstream out(stamp, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    if (!out) throw std::runtime_error(stamp.string() + ": cannot be written");
}

int Main(const char* name, int (*run)(int, char**), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << name << ": error: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace buildtool
