// The quorrel tool's option parsing: the input split at NUL bytes into the
// arguments after the program's name, run in-process against RUNNER's small
// database (the default data folder through QUORREL_DATA) with pages and
// messages going to a sink. A crash, a sanitizer report, an exception that
// escapes the tool and an exit status other than 0 .. 3 are findings.
//
// make-demo, import and export are left out: they write a database or a
// file wherever their options point, and make-demo's larger sizes take
// minutes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "fuzz_databases.h"

namespace quorrel::fuzz {
namespace {

constexpr std::size_t kMostArguments = 48;

// Takes every character and keeps none.
class SinkBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Standard output and error go to the sink while it lives.
class QuietStreams {
 public:
  QuietStreams() : out_(std::cout.rdbuf(&sink_)), err_(std::cerr.rdbuf(&sink_)) {}
  ~QuietStreams() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
    std::cout.clear();
    std::cerr.clear();
  }
  QuietStreams(const QuietStreams&) = delete;
  QuietStreams& operator=(const QuietStreams&) = delete;

 private:
  SinkBuffer sink_;
  std::streambuf* out_;
  std::streambuf* err_;
};

std::vector<std::string> Arguments(std::string_view input) {
  std::vector<std::string> arguments = {"quorrel"};
  while (arguments.size() <= kMostArguments) {
    const std::size_t end = input.find('\0');
    arguments.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return arguments;
}

// The fixture database as the default data folder. Nothing the target runs
// writes, so the current folder stays (libFuzzer reads its corpus from it).
void SetUpOnce() {
  static const bool done = ::setenv("QUORREL_DATA", WrittenDatabase(0).folder.c_str(), 1) == 0;
  if (!done) std::abort();
}

}  // namespace
}  // namespace quorrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace quorrel;
  fuzz::SetUpOnce();
  std::vector<std::string> arguments = fuzz::Arguments({reinterpret_cast<const char*>(data), size});
  for (const std::string& argument : arguments)
    if (argument == "make-demo" || argument == "import" || argument == "export") return 0;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int status = 0;
  try {
    const fuzz::QuietStreams quiet;
    status = RunCommandLine(static_cast<int>(arguments.size()), argv.data());
  } catch (...) {
    std::fprintf(stderr, "cli fuzz finding: an exception escaped the tool\n");
    std::abort();
  }
  if (status < 0 || status > 3) {
    std::fprintf(stderr, "cli fuzz finding: exit status %d\n", status);
    std::abort();
  }
  return 0;
}
