/*
 * Reads fixed-size records from a regular file, first with pread and later through a shared
 * mapping. Open and OpenIn both end in Adopt, which fixes the size and record count that later
 * bounds checks rely on. Record, Read and ReadRange get their bytes from CopyOut, which checks the
 * range and picks the source. These const reads change the mapping, the counter and the record
 * buffer without a lock, so threads must not share one object unguarded.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/guarded_copy.h"
#include "platform/held_folder.h"
#include "platform/io_error.h"

namespace quorrel {
namespace {

// A read of records the file no longer holds: it was cut short since opening.
IoError Shortened(const std::string& path, int64_t n) {
  return IoError(EIO, "the file is shorter than when it was opened", path, n);
}

}  // namespace

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

// Closes this object's own file first, then leaves `other` with no descriptor and no mapping, so
// nothing is released twice.
RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    record_size_ = std::exchange(other.record_size_, 0);
    record_count_ = std::exchange(other.record_count_, 0);
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    data_ = std::exchange(other.data_, nullptr);
    copied_reads_ = std::exchange(other.copied_reads_, 0);
    record_ = std::move(other.record_);
  }
  return *this;
}

void RecordFile::Open(const std::string& path, std::size_t record_size) {
  // Without blocking, so that a pipe or device standing in for the file
  // cannot hang the program; only a regular file is accepted.
  Adopt(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), path, record_size);
}

void RecordFile::OpenIn(const HeldFolder& folder, const std::string& name,
                        std::size_t record_size) {
  Adopt(folder.OpenEntry(name), folder.Path() + name, record_size);
}

void RecordFile::Adopt(int fd, const std::string& path, std::size_t record_size) {
  // Saved first, because Close may change errno before a failed opening is reported.
  const int open_error = errno;
  Close();
  if (fd < 0) throw IoError::FromErrno(open_error, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw IoError::FromErrno(error, path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw IoError(EINVAL, "not a regular file", path);
  }
  path_ = path;
  record_size_ = record_size;
  size_ = static_cast<std::size_t>(info.st_size);
  // Rounds down: 1000 bytes in records of 128 give 7, leaving the last 104 bytes out of reach. The
  // record size must not be zero.
  record_count_ = static_cast<int64_t>(size_ / record_size);
  fd_ = fd;
  record_.assign(record_size, 0);
}

void RecordFile::Close() {
  // Unmapping needs size_ as the mapping's length, so it comes before the reset below.
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
  if (fd_ >= 0) ::close(fd_);
  data_ = nullptr;
  fd_ = -1;
  size_ = 0;
  record_count_ = 0;
  copied_reads_ = 0;
}

void RecordFile::CheckReadable(int64_t n) const {
  if (fd_ < 0) throw IoError(EBADF, "file not open", path_, n);
  if (n < 0 || n >= record_count_) {
    throw IoError(ENODATA,
                  "record beyond the end of the file (" + std::to_string(record_count_) +
                      " records of " + std::to_string(record_size_) + " bytes)",
                  path_, n);
  }
}

void RecordFile::CopyOut(int64_t first, int64_t count, uint8_t* out) const {
  CheckReadable(first);
  if (count > 1) CheckReadable(first + count - 1);
  const std::size_t size = static_cast<std::size_t>(count) * record_size_;
  const std::size_t offset = static_cast<std::size_t>(first) * record_size_;
  if (data_ == nullptr) {
    // With records of 128 bytes, sixteen single reads use pread and the seventeenth maps the file.
    // A range of 32 records is 4096 bytes, so it uses pread uncounted, but only until a mapping
    // exists.
    if (size >= kCopiedRangeBytes || copied_reads_ < kCopiedReads) {
      if (size < kCopiedRangeBytes) ++copied_reads_;
      ReadFromFile(first, offset, size, out);
      return;
    }
    Map(first);
  }
  if (!GuardedCopy(out, data_ + offset, size)) throw Shortened(path_, first);
}

void RecordFile::Map(int64_t first) const {
  // CopyOut has checked the range, so the file holds at least one record and the length is not
  // zero, which mmap would refuse.
  void* mapping = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
  if (mapping == MAP_FAILED) throw IoError::FromErrno(errno, path_, first);
  data_ = static_cast<const uint8_t*>(mapping);
}

void RecordFile::ReadFromFile(int64_t first, std::size_t offset, std::size_t size,
                              uint8_t* out) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // The record reached so far: with records of 100 bytes and 250 bytes done, a failure names
    // first + 2.
    const int64_t at = first + static_cast<int64_t>(done / record_size_);
    if (got < 0) throw IoError::FromErrno(errno, path_, at);
    if (got == 0) throw Shortened(path_, at);
    done += static_cast<std::size_t>(got);
  }
}

std::span<const uint8_t> RecordFile::Record(int64_t n) const {
  CopyOut(n, 1, record_.data());
  return record_;
}

void RecordFile::ReadRange(int64_t first, int64_t count, std::vector<uint8_t>& out) const {
  out.resize(static_cast<std::size_t>(std::max<int64_t>(count, 0)) * record_size_);
  if (count > 0) CopyOut(first, count, out.data());
}

void RecordFile::Read(int64_t n, std::span<uint8_t> out) const {
  if (out.size() >= record_size_) {
    CopyOut(n, 1, out.data());
    return;
  }
  // This refills the shared buffer, so a span kept from an earlier Record call now shows record n.
  const std::span<const uint8_t> record = Record(n);
  std::copy_n(record.begin(), out.size(), out.begin());
}

}  // namespace quorrel
