#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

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
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

void RecordFile::Open(const std::string& path, std::size_t record_size) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoError::FromErrno(errno, path);

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    throw IoError::FromErrno(error, path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw IoError(EISDIR, "not a regular file", path);
  }

  const auto size = static_cast<std::size_t>(info.st_size);
  const uint8_t* data = nullptr;
  if (size > 0) {
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
      int error = errno;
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
  open_ = true;
}

void RecordFile::Close() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), mapped_size_);
  data_ = nullptr;
  mapped_size_ = 0;
  record_count_ = 0;
  open_ = false;
}

std::span<const uint8_t> RecordFile::Record(int64_t n) const {
  if (!open_) throw IoError(EBADF, "file not open", path_, n);
  if (n < 0 || n >= record_count_) RaiseBeyondEnd(n);
  return {data_ + static_cast<std::size_t>(n) * record_size_, record_size_};
}

void RecordFile::Read(int64_t n, std::span<uint8_t> out) const {
  std::span<const uint8_t> record = Record(n);
  std::memcpy(out.data(), record.data(), std::min(out.size(), record.size()));
}

void RecordFile::RaiseBeyondEnd(int64_t n) const {
  throw IoError(ENODATA,
                "record beyond the end of the file (" + std::to_string(record_count_) +
                    " records of " + std::to_string(record_size_) + " bytes)",
                path_, n);
}

}  // namespace quorrel
