#pragma once
// A stream buffer that reads an open file descriptor, so that a file opened
// with the checks of regular_file.h can be read as a std::istream a piece
// at a time (a recording may be far larger than what is worth holding
// whole).

#include <unistd.h>

#include <array>
#include <cerrno>
#include <streambuf>

class DescriptorBuffer : public std::streambuf {
public:
    /// Reads `fd`, which stays the caller's to close.
    explicit DescriptorBuffer(int fd) : fd_(fd) {}

    /// The errno of a read that failed (the stream then ends there), or 0.
    int error() const { return error_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_.data(), buffer_.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) error_ = errno;
        if (n <= 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};
