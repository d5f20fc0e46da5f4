#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "storage/entity.h"

/// Calls f(first, end) for every run [first, end) of consecutive set bits
/// among `word_count` words of 64 flags, in increasing order; bit b of word w
/// is number 64 w + b, and word_at(w) gives word w (each is read once).
template <class WordAt, class F>
void for_each_run_in_words(std::size_t word_count, WordAt&& word_at, F&& f) {
    bool open = false;  // whether a run goes on from the word before
    std::size_t first = 0;
    std::uint64_t next = word_count > 0 ? word_at(std::size_t{0}) : 0;
    for (std::size_t w = 0; w < word_count; ++w) {
        const std::uint64_t bits = next;
        next = w + 1 < word_count ? word_at(w + 1) : 0;
        // The first and the last member of each run, as bits of this word.
        std::uint64_t starts = bits & ~(bits << 1 | std::uint64_t{open});
        std::uint64_t lasts = bits & ~(bits >> 1 | next << 63);
        const std::size_t base = w * 64;
        if (open && lasts != 0) {
            f(static_cast<Entity>(first), static_cast<Entity>(base + std::countr_zero(lasts) + 1));
            lasts &= lasts - 1;
        }
        open = (bits >> 63 & next & 1u) != 0;
        while (starts != 0) {
            first = base + static_cast<std::size_t>(std::countr_zero(starts));
            starts &= starts - 1;
            if (lasts == 0) break;  // the run goes on into the next word
            f(static_cast<Entity>(first), static_cast<Entity>(base + std::countr_zero(lasts) + 1));
            lasts &= lasts - 1;
        }
    }
}

/// Calls f(Entity) for every set bit among `word_count` words of 64 flags
/// (as for_each_run_in_words), in increasing order.
template <class WordAt, class F>
void for_each_in_words(std::size_t word_count, WordAt&& word_at, F&& f) {
    for (std::size_t w = 0; w < word_count; ++w) {
        std::uint64_t bits = word_at(w);
        while (bits != 0) {
            const int b = std::countr_zero(bits);
            bits &= bits - 1;
            f(static_cast<Entity>(w * 64 + static_cast<std::size_t>(b)));
        }
    }
}

/// A set of entity numbers as a list of flags indexed by Entity, stored as a
/// bitset so that combining the memberships of several storages costs one
/// word operation per 64 entities. Also the membership list of a storage.
class Selection {
public:
    Selection() = default;
    explicit Selection(std::size_t length) : words_((length + 63) / 64, 0), length_(length) {}
    /// The set whose flags are `words` (as words() gives them), `length` long;
    /// flags at or beyond length are dropped.
    Selection(std::vector<std::uint64_t> words, std::size_t length)
        : words_(std::move(words)), length_(length) {
        words_.resize((length + 63) / 64, 0);
        if (length % 64 != 0) words_.back() &= (std::uint64_t{1} << (length % 64)) - 1;
    }

    std::size_t size() const { return length_; }
    bool operator[](std::size_t i) const { return i < length_ && ((words_[i / 64] >> (i % 64)) & 1u) != 0; }
    void set(std::size_t i, bool value) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (value) {
            words_[i / 64] |= bit;
        } else {
            words_[i / 64] &= ~bit;
        }
    }
    /// Grows (never shrinks below the current length); new flags are false.
    void grow_to(std::size_t length) {
        if (length <= length_) return;
        words_.resize((length + 63) / 64, 0);
        length_ = length;
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (std::uint64_t w : words_) n += static_cast<std::size_t>(std::popcount(w));
        return n;
    }

    /// The flags as words of 64: bit b of word w is number 64 w + b. For
    /// checks that compare whole sets a word at a time.
    std::size_t word_count() const { return words_.size(); }
    std::uint64_t word(std::size_t w) const { return w < words_.size() ? words_[w] : 0; }
    /// Every word, for walks that combine several sets a word at a time.
    std::span<const std::uint64_t> words() const { return words_; }

    /// The lowest selected number, or nothing when none is selected.
    std::optional<Entity> first() const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            if (words_[w] != 0) return static_cast<Entity>(w * 64 + std::countr_zero(words_[w]));
        }
        return std::nullopt;
    }

    /// Calls f(Entity) for every selected number, in increasing order.
    template <class F>
    void for_each(F&& f) const {
        for_each_in_words(
            words_.size(), [&](std::size_t w) { return words_[w]; }, f);
    }

    /// Calls f(first, end) for every run of consecutive selected numbers
    /// [first, end), in increasing order: for loops that do the same few
    /// steps to every member and go faster over plain ranges.
    template <class F>
    void for_each_run(F&& f) const {
        for_each_run_in_words(
            words_.size(), [&](std::size_t w) { return words_[w]; }, f);
    }

    /// Length max(len a, len b); true where both are true.
    friend Selection intersect(Selection a, const Selection& b) {
        const std::size_t common = std::min(a.words_.size(), b.words_.size());
        for (std::size_t w = 0; w < common; ++w) a.words_[w] &= b.words_[w];
        for (std::size_t w = common; w < a.words_.size(); ++w) a.words_[w] = 0;
        a.grow_to(b.length_);
        return a;
    }
    /// Length max(len a, len b); true where either is true.
    friend Selection unite(Selection a, const Selection& b) {
        a.grow_to(b.length_);
        for (std::size_t w = 0; w < b.words_.size(); ++w) a.words_[w] |= b.words_[w];
        return a;
    }

    /// Length len a; true where a is true and b is not.
    friend Selection subtract(Selection a, const Selection& b) {
        const std::size_t common = std::min(a.words_.size(), b.words_.size());
        for (std::size_t w = 0; w < common; ++w) a.words_[w] &= ~b.words_[w];
        return a;
    }

    /// Whether some number is in both.
    friend bool overlaps(const Selection& a, const Selection& b) {
        const std::size_t common = std::min(a.words_.size(), b.words_.size());
        for (std::size_t w = 0; w < common; ++w) {
            if ((a.words_[w] & b.words_[w]) != 0) return true;
        }
        return false;
    }
    /// Whether every number of a is in b.
    friend bool within(const Selection& a, const Selection& b) {
        for (std::size_t w = 0; w < a.words_.size(); ++w) {
            if ((a.words_[w] & ~b.word(w)) != 0) return false;
        }
        return true;
    }

    bool operator==(const Selection&) const = default;

private:
    // Flags at or beyond length_ are always zero, so word-wise AND and OR
    // never invent members past a list's end.
    std::vector<std::uint64_t> words_;
    std::size_t length_ = 0;
};
