#include "presence.h"

#include <tuple>

#include "common/compiler.h"
#include "storage/components.h"

// The store check calls this for every slot of every storage after every
// update and every draw: under the sanitizers it was half of a soak's time.
// This file is therefore built without them (see CMakeLists.txt). It only
// reads slots of live storages within their lengths; the code under test,
// which writes them, keeps every check.

namespace sim {

template <class T>
std::uint64_t presence_word(const std::optional<T>* slots, std::size_t count) {
    std::uint64_t present = 0;
    for (std::size_t b = 0; b < count; ++b) present |= std::uint64_t{slots[b].has_value()} << b;
    return present;
}

namespace {

// Pointers to every instance make this file define them all.
template <class... Ts>
auto instances(TypeList<Ts...>) {
    return std::tuple{&presence_word<Ts>...};
}

KESTRIX_KEEP const auto catalogue_instances = instances(Catalogue{});

}  // namespace

}  // namespace sim
