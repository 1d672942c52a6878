// CSV records as RFC 4180 has them, with the line each starts on.
#include "exchange/csv_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "exchange/csv_writer.h"
#include "exchange_fixture.h"
#include "support/fixture_database.h"

namespace quorrel {
namespace {

struct Read {
  int64_t line;
  std::vector<std::string> fields;
  std::string fault;
  bool operator==(const Read&) const = default;
};

// Copies each record out at once, because the loop hands the same CsvRecord to every call of Next.
std::vector<Read> ReadAll(const std::string& text) {
  testing::TempFolder folder;
  testing::WriteText(folder.Path() + "f.csv", text);
  CsvReader reader(folder.Path() + "f.csv");
  CsvRecord record;
  std::vector<Read> out;
  while (reader.Next(record))
    out.push_back({record.line, {record.fields.begin(), record.fields.end()}, record.fault});
  return out;
}

TEST(CsvReader, QuotesLineBreaksAndLineNumbers) {
  const struct {
    std::string text;
    std::vector<Read> records;
  } cases[] = {
      {"a,b\r\nc,d", {{1, {"a", "b"}, ""}, {2, {"c", "d"}, ""}}},
      {"\xEF\xBB\xBF"
       "a\n\n,\n",
       {{1, {"a"}, ""}, {3, {"", ""}, ""}}},
      {"\"x,\"\"y\"\"\",\"two\nlines\"\nz\n", {{1, {"x,\"y\"", "two\nlines"}, ""}, {3, {"z"}, ""}}},
      {"\"\",\"\"\"\"\n", {{1, {"", "\""}, ""}}},
      {"a\"b,c\n", {{1, {"a\"b", "c"}, "a quote inside a field that does not begin with one"}}},
      {"\"open,x\n", {{1, {"open,x\n"}, "a quoted field is not closed"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.records) << c.text;
}

TEST(CsvReader, RecordsLongerThanItsBufferAndWhatTheWriterQuotes) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "w.csv";
  const std::string long_field(9 << 20, 'x');  // more than two reads of the reader
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    // The inner scope destroys the writer before the descriptor is closed, so whatever it writes
    // on destruction still reaches the file.
    CsvWriter out(fd, path);
    out.Text("plain");
    out.Text("with, comma");
    out.Text("\"quoted\"\r\n");
    out.Number(-42);
    out.EndRow();
    out.Text(long_field);
    out.Empty();
    out.EndRow();
  }
  ::close(fd);
  CsvReader reader(path);
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(std::vector<std::string>(record.fields.begin(), record.fields.end()),
            (std::vector<std::string>{"plain", "with, comma", "\"quoted\"\r\n", "-42"}));
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 3);
  ASSERT_EQ(record.fields.size(), 2u);
  // Compared inside EXPECT_TRUE so that a failure does not print two 9 MiB strings.
  EXPECT_TRUE(record.fields[0] == long_field);
  EXPECT_FALSE(reader.Next(record));
}

}  // namespace
}  // namespace quorrel
