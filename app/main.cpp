// beatbout: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    std::string error;
    // argv[0], the program name, is skipped; an empty result means the arguments were refused,
    // with the reason in error.
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "beatbout: %s\n\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    // Tested before checkContent, so help wins when both are set.
    if (options->help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    // The check's result becomes the exit status, and Run is not reached.
    if (options->checkContent) return app::CheckContent();
    return app::Run(*options);
}
