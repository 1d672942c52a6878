/*
 * Moves CSV reading to a worker thread that fills batches of up to 4096 records, which Next hands
 * out one by one. At most two full batches wait in full_ before the worker pauses, and used
 * batches go back through spare_ to reuse their memory. While the object lives, the worker is the
 * one calling the reader's Next.
 */
#include "exchange/csv_batch_reader.h"

namespace quorrel {
namespace {

constexpr std::size_t kBatchRecords = 4096;
constexpr std::size_t kBatchesAhead = 2;

}  // namespace

CsvBatchReader::CsvBatchReader(CsvReader& reader) : reader_(reader) {
  thread_ = std::thread([this] { Run(); });
}

CsvBatchReader::~CsvBatchReader() {
  {
    // Set under the mutex, so the worker cannot miss it between its test and its wait.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void CsvBatchReader::Run() {
  CsvRecord record;
  bool last = false;
  while (!last) {
    Batch batch;
    {
      const std::lock_guard lock(mutex_);
      if (!spare_.empty()) {
        batch = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    batch.bytes.clear();
    batch.fields.clear();
    batch.records.clear();
    try {
      while (batch.records.size() < kBatchRecords) {
        if (!reader_.Next(record)) {
          last = true;
          break;
        }
        // fields.size() is taken before this record's fields are added, so it is the index of the
        // first one.
        batch.records.push_back({record.line, batch.fields.size(), record.fields.size(),
                                 record.fault, record.fault_column});
        for (std::string_view field : record.fields) {
          // Offsets, not views, since bytes may move as it grows.
          batch.fields.emplace_back(batch.bytes.size(), field.size());
          batch.bytes.append(field);
        }
      }
    } catch (...) {
      // Records read before the error travel in the same batch, so Next gives them out before it
      // rethrows.
      batch.error = std::current_exception();
      last = true;
    }
    batch.last = last;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || full_.size() < kBatchesAhead; });
    if (stop_) return;
    full_.push_back(std::move(batch));
    changed_.notify_all();
  }
}

bool CsvBatchReader::Next(CsvRecord& record) {
  // A loop, because the last batch may hold no records.
  while (!started_ || next_ == current_.records.size()) {
    if (started_ && current_.last) {
      if (current_.error) std::rethrow_exception(current_.error);
      return false;
    }
    std::unique_lock lock(mutex_);
    if (started_) spare_.push_back(std::move(current_));
    changed_.wait(lock, [this] { return !full_.empty(); });
    current_ = std::move(full_.front());
    full_.pop_front();
    changed_.notify_all();
    started_ = true;
    next_ = 0;
  }
  const Record& r = current_.records[next_++];
  record.line = r.line;
  record.fault = r.fault;
  record.fault_column = r.fault_column;
  record.fields.clear();
  // The views point into current_ and end when Next moves on to another batch.
  for (std::size_t f = r.first_field; f < r.first_field + r.field_count; ++f)
    record.fields.emplace_back(current_.bytes.data() + current_.fields[f].first,
                               current_.fields[f].second);
  return true;
}

}  // namespace quorrel
