// beatbout-demo: the program's loop and back ends, opening the demo scene instead of the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "examples/demo/DemoScene.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "beatbout-demo: %s\n\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs("beatbout-demo takes the options of beatbout.\n\n", stdout);
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    return app::Run(*options, {demo::RegisterDemoScene, demo::kDemoScene});
}
