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
    bytes_ = std::move(other.bytes_);
    record_ = std::move(other.record_);
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

void RecordFile::Open(const std::string& path, std::size_t record_size, Access access) {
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
  auto size = static_cast<std::size_t>(info.st_size);
  const uint8_t* data = nullptr;
  std::vector<uint8_t> bytes;
  if (access == Access::kWholeInMemory) {
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd, bytes.data() + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        ::close(fd);
        throw IoError::FromErrno(error, path);
      }
      if (n == 0) break;  // cut short while it was read: what arrived is the file
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    size = done;
  } else if (size > 0) {
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
      const int error = errno;
      ::close(fd);
      throw IoError::FromErrno(error, path);
    }
    data = static_cast<const uint8_t*>(mapping);
  }
  ::close(fd);  // the mapping keeps the file

  bytes_ = std::move(bytes);
  if (access == Access::kWholeInMemory) data = bytes_.data();
  path_ = path;
  record_size_ = record_size;
  record_count_ = static_cast<int64_t>(size / record_size);
  data_ = data;
  mapped_size_ = access == Access::kMapped ? size : 0;
  record_.assign(record_size, 0);
  open_ = true;
}

void RecordFile::Close() {
  if (mapped_size_ > 0) ::munmap(const_cast<uint8_t*>(data_), mapped_size_);
  bytes_.clear();
  bytes_.shrink_to_fit();
  data_ = nullptr;
  mapped_size_ = 0;
  record_count_ = 0;
  open_ = false;
}

void RecordFile::CopyRecord(int64_t n, uint8_t* out) const {
  if (!open_) throw IoError(EBADF, "file not open", path_, n);
  if (n < 0 || n >= record_count_) {
    throw IoError(ENODATA,
                  "record beyond the end of the file (" + std::to_string(record_count_) +
                      " records of " + std::to_string(record_size_) + " bytes)",
                  path_, n);
  }
  const uint8_t* record = data_ + static_cast<std::size_t>(n) * record_size_;
  if (mapped_size_ == 0) {
    std::copy_n(record, record_size_, out);
  } else if (!GuardedCopy(out, record, record_size_)) {
    throw IoError(EIO, "the file is shorter than when it was opened", path_, n);
  }
}

std::span<const uint8_t> RecordFile::Record(int64_t n) const {
  CopyRecord(n, record_.data());
  return record_;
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
