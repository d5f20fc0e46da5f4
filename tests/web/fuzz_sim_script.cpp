// kestrix-fuzz-sim-script: prints the key script that an input of the sim
// fuzz target stands for, so that other builds of kestrix-sim (the
// WebAssembly one) can play the fuzz corpus as the fuzz target does.
//   kestrix-fuzz-sim-script INPUT > SCRIPT

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim_fuzz_script.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrix-fuzz-sim-script INPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "kestrix-fuzz-sim-script: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string text =
        sim_fuzz::script_from_bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
