/*
 * Collects what std::cout prints and hands it to stdout when the buffer fills, on a flush, in
 * Finish and on destruction. The first failure is kept in first_error_ and stops later writes, and
 * Finish turns it into the exit status.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace quorrel {

StandardOutput::StandardOutput() : previous_(std::cout.rdbuf()) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  std::cout.rdbuf(this);
}

StandardOutput::~StandardOutput() {
  Drain();
  std::cout.rdbuf(previous_);
}

bool StandardOutput::Write(const char* data, std::size_t size) {
  if (first_error_ != 0) return false;
  errno = 0;
  const bool written = std::fwrite(data, 1, size, stdout) == size && std::fflush(stdout) == 0;
  // EIO stands in when errno was left at 0, because 0 in first_error_ means that nothing failed.
  if (!written) first_error_ = errno != 0 ? errno : EIO;
  return written;
}

bool StandardOutput::Drain() {
  const bool written = Write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The buffer is emptied after a failure too, so unwritten bytes are discarded and not tried
  // again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

int StandardOutput::Finish(int exit_code) {
  std::cout.flush();
  Drain();
  if (first_error_ == 0 || first_error_ == EPIPE) return exit_code;
  std::cerr << "quorrel: write error: " << std::strerror(first_error_) << '\n';
  return 3;
}

}  // namespace quorrel
