#pragma once
// Opens a web address in the system browser: only http and https addresses, through
// `xdg-open` started with an argument vector (never a shell). With no display (the offscreen
// or dummy video driver, or no video at all) the address is recorded instead, for tests and
// headless runs to read.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LinkOpener {
public:
    // An http or https address with a host and no spaces or control characters.
    static bool IsOpenable(std::string_view url);
    // False for a refused address or a failed start.
    static bool Open(const std::string& url);
    static bool HasDisplay();

    // The addresses a run without a display would have opened, oldest first.
    static std::vector<std::string> Recorded();
    static void ClearRecorded();
};

}  // namespace eng
