// kestrix-soak-script: writes a seeded random key script for kestrix-sim.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "key_script_generator.h"

int main(int argc, char** argv) {
    // Options write straight into these fields, so an omitted one keeps the struct's default.
    soak::GeneratorSettings settings;
    std::string output;
    CLI::App app{"kestrix-soak-script: writes a random key script for kestrix-sim --input"};
    app.add_option("--seed", settings.seed, "seed of the generator (default 1)");
    app.add_option("--updates", settings.updates, "updates the script covers (default 30000)");
    app.add_option("--output", output, "file to write (default: standard output)");
    // Returns from main here after --help or a parse error.
    CLI11_PARSE(app, argc, argv);

    const std::string text = soak::generate_key_script(settings);
    if (output.empty()) {
        std::cout << text;
        // Flushing now lets a failed write show in the exit status.
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream out(output, std::ios::binary);
    out << text;
    // Closing writes out what is still buffered, so the test below also catches late failures.
    out.close();
    if (!out) {
        std::fprintf(stderr, "kestrix-soak-script: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
