// The whole game for a few hundred passes under a key and screen-size
// script made from the fuzzer's bytes, with the store checked after every
// update and every draw. sim_fuzz_script.h says how bytes become a script.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "platform/headless.h"
#include "replay/key_script.h"
#include "sim_fuzz_script.h"
#include "sim_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game opens its pictures and sounds by bare name.
    if (chdir(KESTRIX_FUZZ_ASSET_DIR) != 0) std::perror(KESTRIX_FUZZ_ASSET_DIR);
    // The game's line per wave would drown the fuzzer's own output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::perror("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const KeyScript script = read_key_script_text(sim_fuzz::script_from_bytes(data, size));
    KESTRIX_FUZZ_CHECK(!script.error, "the script made from the bytes does not read");

    // The headless platform is process-wide: start every input from the
    // state a fresh process has, or findings would depend on earlier inputs.
    headless::set_screen_size(1300, 750);
    headless::set_keys_down({});
    headless::clear_sounds();

    sim::SimOptions options;
    options.frames = sim_fuzz::passes;
    options.check = true;
    const int status = sim::run_simulation(options, script.instructions);
    KESTRIX_FUZZ_CHECK(status == 0, "the store check failed (its message is above)");
    return 0;
}
