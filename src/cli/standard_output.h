#pragma once

#include <array>
#include <streambuf>

namespace quorrel {

// While it lives, std::cout writes through this buffer, which keeps the error
// of the first write that failed: later calls (isatty, file opens) change
// errno, so errno at the end of the run no longer names it.
class StandardOutput : private std::streambuf {
 public:
  StandardOutput();
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Flushes and returns the exit status to end with: `exit_code` when
  // everything was written or the reader closed the pipe (which ends
  // quietly), else 3 after "quorrel: write error: ..." on standard error.
  int Finish(int exit_code);

 private:
  int_type overflow(int_type c) override;
  int sync() override;
  // Writes the buffered bytes to stdout; false once any write has failed.
  bool Drain();
  // Writes `size` bytes to stdout and keeps errno of the first failure.
  bool Write(const char* data, std::size_t size);

  std::array<char, 8192> buffer_{};
  std::streambuf* previous_;
  int first_error_ = 0;
};

}  // namespace quorrel
