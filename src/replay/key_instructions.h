#pragma once
// The instructions of a key script, kept compactly: a recording of hours of
// play holds millions of them. Each is stored as a few bytes (a keys line
// takes two when it comes within 127 updates of the one before) and read
// back in order; nothing else is needed of them.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "input/update_input.h"

struct KeyInstruction {
    enum class Kind { keys, size, end };
    std::uint64_t update = 0;
    Kind kind = Kind::keys;
    KeySet keys;     ///< keys lines
    int width = 0;   ///< size lines
    int height = 0;  ///< size lines
};

class KeyInstructions {
public:
    /// Walks the instructions in order, decoding one at a time.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = KeyInstruction;
        using difference_type = std::ptrdiff_t;
        using pointer = const KeyInstruction*;
        using reference = const KeyInstruction&;

        const_iterator() = default;
        reference operator*() const { return current_; }
        pointer operator->() const { return &current_; }
        const_iterator& operator++();
        const_iterator operator++(int);
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class KeyInstructions;
        const_iterator(const KeyInstructions* list, std::size_t at);

        const KeyInstructions* list_ = nullptr;
        std::size_t at_ = 0;    // where the current instruction starts
        std::size_t next_ = 0;  // where the one after it starts
        KeyInstruction current_;
    };

    /// Adds a keys or size instruction; its update must not be below the
    /// last one's.
    void push_back(const KeyInstruction& instruction);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// The first instruction; only when not empty.
    KeyInstruction front() const { return *begin(); }
    /// The last instruction; only when not empty.
    const KeyInstruction& back() const { return last_; }
    /// The bytes the instructions take.
    std::size_t bytes() const { return bytes_.size(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, bytes_.size()); }

    /// Reads the instruction that starts at byte `at` into `instruction`,
    /// which holds the one before it (or a default one for the first), and
    /// moves `at` past it. False, changing nothing, when `at` is at the end.
    /// A position and the instruction before it are all that a reader that
    /// outlives a copy or a move of the list needs to keep.
    bool read(std::size_t& at, KeyInstruction& instruction) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
    KeyInstruction last_;
};
