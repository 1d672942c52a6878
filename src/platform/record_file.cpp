#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/guarded_copy.h"
#include "platform/io_error.h"

namespace quorrel {

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    record_size_ = std::exchange(other.record_size_, 0);
    record_count_ = std::exchange(other.record_count_, 0);
    data_ = std::exchange(other.data_, nullptr);
    mapped_size_ = std::exchange(other.mapped_size_, 0);
    record_ = std::move(other.record_);
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

void RecordFile::Open(const std::string& path, std::size_t record_size) {
  Close();
  // Without blocking, so that a pipe or device standing in for the file
  // cannot hang the program; only a regular file is accepted.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw IoError::FromErrno(errno, path);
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
  const auto size = static_cast<std::size_t>(info.st_size);
  const uint8_t* data = nullptr;
  if (size > 0) {
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
      const int error = errno;
      ::close(fd);
      throw IoError::FromErrno(error, path);
    }
    data = static_cast<const uint8_t*>(mapping);
  }
  ::close(fd);  // the mapping keeps the file

  path_ = path;
  record_size_ = record_size;
  record_count_ = static_cast<int64_t>(size / record_size);
  data_ = data;
  mapped_size_ = size;
  record_.assign(record_size, 0);
  open_ = true;
}

void RecordFile::Close() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), mapped_size_);
  data_ = nullptr;
  mapped_size_ = 0;
  record_count_ = 0;
  open_ = false;
}

void RecordFile::CheckReadable(int64_t n) const {
  if (!open_) throw IoError(EBADF, "file not open", path_, n);
  if (n < 0 || n >= record_count_) {
    throw IoError(ENODATA,
                  "record beyond the end of the file (" + std::to_string(record_count_) +
                      " records of " + std::to_string(record_size_) + " bytes)",
                  path_, n);
  }
}

void RecordFile::CopyRecord(int64_t n, uint8_t* out) const {
  CheckReadable(n);
  if (!GuardedCopy(out, data_ + static_cast<std::size_t>(n) * record_size_, record_size_))
    throw IoError(EIO, "the file is shorter than when it was opened", path_, n);
}

std::span<const uint8_t> RecordFile::Record(int64_t n) const {
  CopyRecord(n, record_.data());
  return record_;
}

void RecordFile::ReadRange(int64_t first, int64_t count, std::vector<uint8_t>& out) const {
  out.resize(static_cast<std::size_t>(std::max<int64_t>(count, 0)) * record_size_);
  if (count <= 0) return;
  CheckReadable(first);
  CheckReadable(first + count - 1);
  if (!GuardedCopy(out.data(), data_ + static_cast<std::size_t>(first) * record_size_, out.size()))
    throw IoError(EIO, "the file is shorter than when it was opened", path_, first);
}

void RecordFile::Read(int64_t n, std::span<uint8_t> out) const {
  if (out.size() >= record_size_) {
    CopyRecord(n, out.data());
    return;
  }
  const std::span<const uint8_t> record = Record(n);
  std::copy_n(record.begin(), out.size(), out.begin());
}

}  // namespace quorrel
