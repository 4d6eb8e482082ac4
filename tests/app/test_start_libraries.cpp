// The libraries the program opens on first use are not among those it needs to start: each
// would load, with what it needs in turn, before main on every start.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(StartLibraries, TheProgramNeedsNoneOfTheLibrariesItOpensOnFirstUse) {
    const std::filesystem::path program = std::filesystem::path(BEATBOUT_BIN_DIR) / "beatbout";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::string command = "readelf -d '" + program.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << out;
    ASSERT_NE(out.find("(NEEDED)"), std::string::npos) << out;  // the dynamic section was read
    for (const char* library : {"libcurl", "libarchive", "libaubio"})
        EXPECT_EQ(out.find(library), std::string::npos) << library << " is linked:\n" << out;
}

}  // namespace
