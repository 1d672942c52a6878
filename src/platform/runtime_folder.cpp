/*
 * Picks the folder for files needed while a program runs and builds file paths in it.
 * RuntimeFilePath calls RuntimeFolder each time, so the environment is read again and the fallback
 * folder checked again on every call.
 */
#include "platform/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/io_error.h"

namespace quorrel {
namespace {

// Writes "a/b" as "a%2Fb" and ".." as "%2E.", since a dot passes only after the first character.
// The percent sign is escaped too, so different names give different results.
std::string FileNameOf(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string file;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '!' || c == '@' || c == '_' || c == '-' || (c == '.' && !file.empty());
    if (plain) {
      file += c;
    } else {
      file += '%';
      file += kHex[byte >> 4];
      file += kHex[byte & 15];
    }
  }
  return file;
}

}  // namespace

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &info) == 0 &&
      S_ISDIR(info.st_mode))
    return std::string(runtime).erase(std::string(runtime).find_last_not_of('/') + 1);
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
  folder += "/quorrel-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw IoError::FromErrno(errno, folder);
  // lstat does not follow a link, so one standing where mkdir reported EEXIST fails the folder
  // test below.
  if (::lstat(folder.c_str(), &info) != 0) throw IoError::FromErrno(errno, folder);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
    throw IoError(EPERM, "not a private folder of this user", folder);
  return folder;
}

std::string RuntimeFilePath(const std::string& name, const std::string& extension) {
  return RuntimeFolder() + "/" + FileNameOf(name) + extension;
}

}  // namespace quorrel
