// kestrix-pow-table: prints the ship's slowed-speed factor for every count
// of pending upgrades at which it is not yet zero, as the bits of the float.
// It is the one library power the rules take; emscripten's pow and glibc's
// differ in the last bit of some doubles, so the WebAssembly and native
// builds of this program must print the same table (tests/web).

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "systems/rates.h"

int main() {
    // 0.6^n narrowed to a float is zero from n = 204 on.
    for (std::size_t pending = 0; pending < 400; ++pending) {
        const float factor = slowed_speed(1.0f, pending);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &factor, sizeof bits);
        std::printf("%zu %08x\n", pending, static_cast<unsigned>(bits));
    }
    return 0;
}
