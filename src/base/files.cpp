/*
 * Reads and writes the program's files through POSIX descriptors, each held by an owning Fd that
 * closes it at scope exit. readFileLimited opens without blocking, refuses anything but a regular
 * file, and reads in growing chunks up to a cap. writeFileAtomically follows symbolic links to the
 * real target, writes and syncs a mkstemp file in the same folder, then has os::replaceFile put it
 * in place. It unlinks the temporary on every failure after creating it. createFolder checks the
 * name before creating any parent folders.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/names.h"
#include "base/os_files.h"

namespace veltrix {

namespace {

// Every message starts with the quoted path, as in "a.txt": No such file or directory.
Status fail(const std::string& path, const std::string& what) {
  return Status::failed("\"" + path + "\": " + what);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // After release the destructor skips close, so a descriptor that has been closed explicitly is
  // not closed a second time.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The file a path finally names: symbolic links followed, even to a target that does not exist
// yet. A path that is no link is its own target.
std::string finalTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p = path;
  // The 40-hop cap makes a cycle of links end at whatever path it has reached instead of looping
  // forever.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    // symlink_status does not follow the link itself, and an error counts as no link, so the path
    // is returned as it stands.
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p.string();
    // A relative link target is resolved against the folder that holds the link.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p.string();
}

}  // namespace

#ifdef _WIN32
// Windows has no FIFO to wait on; its files must be read as bytes, not as text.
constexpr int kReadFlags = O_RDONLY | O_BINARY;
#else
// O_NONBLOCK: opening a FIFO with no writer must not wait for one.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

Status readFileLimited(const std::string& path, std::size_t limit, std::string& out,
                       Oversize oversize) {
  Fd fd(::open(path.c_str(), kReadFlags));
  if (fd.get() < 0) return fail(path, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fail(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail(path, std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return fail(path, "not a regular file");
  std::string bytes;
  // Refuse asks for one byte past the limit so that an oversized file shows up; ReadHead stops at
  // exactly the limit.
  const std::size_t want = oversize == Oversize::Refuse ? limit + 1 : limit;
  // The first buffer is st_size plus one, which lets a file that grew after fstat reach the growth
  // step. For example, limit 100 and st_size 10 give 11 bytes.
  bytes.resize(std::min<std::size_t>(want, static_cast<std::size_t>(st.st_size) + 1));
  std::size_t got = 0;
  while (got < want) {
    // A full buffer grows to double plus 4096 bytes, but never past want.
    if (got == bytes.size()) bytes.resize(std::min(want, bytes.size() * 2 + 4096));
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(path, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Only Refuse can get here, since only then can got reach limit plus one.
  if (got > limit)
    return fail(path, "larger than the " + std::to_string(limit) + " bytes this file can hold");
  bytes.resize(got);
  out = std::move(bytes);
  return Status::done();
}

Status readWholeFile(const std::string& path, std::string& out) {
  return readFileLimited(path, kWholeFileLimit, out);
}

Status refuseOutputOverInput(const std::string& input, const std::string& output) {
  if (!os::sameFile(input, output)) return Status::done();
  return fail(output, "is the input file \"" + input + "\"; give another output name");
}

Status writeFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string target = finalTarget(path);
  // A short temporary name: the target's name plus a suffix could pass the name limit.
#ifdef _WIN32
  const auto slash = target.find_last_of("/\\");
#else
  const auto slash = target.find_last_of('/');
#endif
  // The temporary sits beside the target; an empty dir means the current folder.
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string tmp = dir + ".vtx-XXXXXX";
  Fd fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) return fail(path, std::string("cannot create: ") + std::strerror(errno));
  // Every failure after mkstemp removes the temporary before it reports the error.
  const auto dropTemp = [&](const char* what, int err) {
    ::unlink(tmp.c_str());
    return fail(path, std::string(what) + std::strerror(err));
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd.get(), p, left);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is reported as ENOSPC, so the loop cannot spin on it.
    if (n <= 0) return dropTemp("cannot write: ", n < 0 ? errno : ENOSPC);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The replaced file's permissions carry over; a new file is a plain document.
  struct stat st {};
  // Only the permission bits of an existing target are kept; with no target the mode is 0644.
  const unsigned mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  os::setFileMode(fd.get(), mode);
  if (!os::syncFile(fd.get())) return dropTemp("cannot write: ", errno);
  // Releasing first means a failed close is not repeated by the destructor.
  if (::close(fd.release()) != 0) return dropTemp("cannot write: ", errno);
  if (const std::string why = os::replaceFile(tmp, target); !why.empty()) {
    ::unlink(tmp.c_str());
    return fail(path, "cannot replace: " + why);
  }
  return Status::done();
}

Status createFolder(const std::string& path) {
  if (path.empty()) return Status::failed("no folder given");
  if (std::string why = folderNameProblem(path); !why.empty()) return Status::failed(why);
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The result is judged by the folder existing, not by ec, so an existing folder passes.
  if (std::filesystem::is_directory(path)) return Status::done();
  return Status::failed("cannot create the folder \"" + path + "\": " +
                        (ec ? ec.message() : std::string("a file of that name is in the way")));
}

}  // namespace veltrix
