#pragma once
// The walk over the entities that hold every one of a few components: the
// machinery behind World::each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "storage/component_storage.h"
#include "storage/selection.h"

/// Whether no type appears twice among Ts.
template <class... Ts>
inline constexpr bool all_distinct = true;
template <class T, class... Rest>
inline constexpr bool all_distinct<T, Rest...> = (!std::is_same_v<T, Rest> && ...) && all_distinct<Rest...>;

/// Visits the common members of the storages in increasing entity order,
/// calling f(Entity, value&...) with each storage's value where it is stored.
/// The members are combined a word of 64 at a time, never copied; when every
/// storage keeps its values side by side, each run of consecutive members is
/// read as plain arrays, which the compiler can unroll and vectorise.
template <class... Storages>
struct Walk {
    template <class F>
    static void run(F& f, Storages&... storages) {
        const Guard guard{storages...};
        const std::size_t word_count = std::min({storages.membership().words().size()...});
        auto word_at = [&, words = std::tuple{storages.membership().words().data()...}](std::size_t w) {
            return std::apply([w](const auto*... each) { return (each[w] & ...); }, words);
        };
        if constexpr ((Storages::side_by_side && ...)) {
            for_each_run_in_words(word_count, word_at, [&](Entity first, Entity end) {
                const std::size_t base = static_cast<std::size_t>(first);
                const std::size_t length = static_cast<std::size_t>(end - first);
                [&](auto* const... runs) {
                    for (std::size_t i = 0; i < length; ++i) f(static_cast<Entity>(base + i), runs[i]...);
                }(storages.values_from(base)...);
            });
        } else {
            for_each_in_words(word_count, word_at, [&](Entity e) {
                const std::size_t i = static_cast<std::size_t>(e);
                f(e, storages.value_at(i)...);
            });
        }
    }

private:
    // Marks the storages as walked for as long as the walk lasts, so that a
    // debug build stops at an insert into or a removal from one of them.
    struct Guard {
#ifndef NDEBUG
        explicit Guard(Storages&... storages) : walked{&storages...} {
            std::apply([](auto*... s) { (++s->walks_.count, ...); }, walked);
        }
        ~Guard() {
            std::apply([](auto*... s) { (--s->walks_.count, ...); }, walked);
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        std::tuple<Storages*...> walked;
#else
        explicit Guard(Storages&...) {}
#endif
    };
};
