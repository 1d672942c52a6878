#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "exchange/csv_reader.h"

namespace quorrel {

// Reads a CsvReader's records on a thread of its own, some thousands at a
// time, so that splitting the text into fields and using the records
// overlap. Next gives the same records as CsvReader::Next, and raises the
// reader's error where the reader raised it.
class CsvBatchReader {
 public:
  explicit CsvBatchReader(CsvReader& reader);
  ~CsvBatchReader();
  CsvBatchReader(const CsvBatchReader&) = delete;
  CsvBatchReader& operator=(const CsvBatchReader&) = delete;

  bool Next(CsvRecord& record);

 private:
  struct Record {
    int64_t line;
    std::size_t first_field;
    std::size_t field_count;
    std::string fault;
    int fault_column;
  };
  struct Batch {
    std::string bytes;                                        // the fields one after another
    std::vector<std::pair<std::size_t, std::size_t>> fields;  // offset and length in bytes
    std::vector<Record> records;
    bool last = false;
    std::exception_ptr error;
  };
  void Run();

  CsvReader& reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> full_;
  std::vector<Batch> spare_;
  bool stop_ = false;
  Batch current_;
  std::size_t next_ = 0;
  bool started_ = false;
  std::thread thread_;
};

}  // namespace quorrel
