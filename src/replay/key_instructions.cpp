#include "replay/key_instructions.h"

// Each instruction is a tag byte, then the distance from the previous
// instruction's update (from 0 for the first) as a base-128 number with the
// high bit of each byte marking that more follow; a size instruction then
// has its width and height the same way. The tag holds the keys in its low
// five bits and marks a size instruction with size_tag.

namespace {

constexpr std::uint8_t size_tag = 0x80;

void put_number(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

std::uint64_t take_number(const std::vector<std::uint8_t>& in, std::size_t& at) {
    std::uint64_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t byte = in[at++];
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return value;
    }
}

}  // namespace

void KeyInstructions::push_back(const KeyInstruction& instruction) {
    const std::uint64_t previous = count_ == 0 ? 0 : last_.update;
    if (instruction.kind == KeyInstruction::Kind::size) {
        bytes_.push_back(size_tag);
        put_number(bytes_, instruction.update - previous);
        put_number(bytes_, static_cast<std::uint64_t>(instruction.width));
        put_number(bytes_, static_cast<std::uint64_t>(instruction.height));
    } else {
        bytes_.push_back(instruction.keys.bits);
        put_number(bytes_, instruction.update - previous);
    }
    ++count_;
    last_ = instruction;
}

bool KeyInstructions::read(std::size_t& at, KeyInstruction& instruction) const {
    if (at >= bytes_.size()) return false;
    std::size_t next = at;
    const std::uint8_t tag = bytes_[next++];
    KeyInstruction read;
    read.update = instruction.update + take_number(bytes_, next);
    if (tag == size_tag) {
        read.kind = KeyInstruction::Kind::size;
        read.width = static_cast<int>(take_number(bytes_, next));
        read.height = static_cast<int>(take_number(bytes_, next));
    } else {
        read.keys = KeySet{tag};
    }
    instruction = read;
    at = next;
    return true;
}

KeyInstructions::const_iterator::const_iterator(const KeyInstructions* list, std::size_t at)
    : list_(list), at_(at), next_(at) {
    list_->read(next_, current_);
}

KeyInstructions::const_iterator& KeyInstructions::const_iterator::operator++() {
    at_ = next_;
    list_->read(next_, current_);
    return *this;
}

KeyInstructions::const_iterator KeyInstructions::const_iterator::operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
}
