// lumitrek: the application. See the README for the command line.
#include "program/Application.h"

#include <cstdio>

// Exits with 2 for a command line that cannot be parsed, 1 when setup or the first scene fails,
// and otherwise with Run()'s code.
int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "lumitrek: %s\n", error.c_str());
        std::fprintf(stderr, "usage: lumitrek [--settings FILE] [--data-dir DIR] [--resources DIR] [--headless] [--full-redraw]"
                             " [--quit-after SECONDS] [--log FILE] [--screenshot OUT.png] [--script FILE] [--scene NAME] [--seed N]\n");
        return 2;
    }
    Application app(options);
    // Start() runs only if the constructor succeeded; either way error() holds the reason.
    if (!app.ok() || !app.Start()) {
        std::fprintf(stderr, "lumitrek: %s\n", app.error().c_str());
        return 1;
    }
    return app.Run();
}
