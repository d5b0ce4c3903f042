/*
 * Wraps POSIX file calls that create files and directories with owner-only rights. A full rewrite
 * goes to a temporary file, then to the disk, then over the old name, and a step runs only if the
 * one before succeeded. WriteFileAtomically logs its failures; the other public functions just
 * return them.
 */
#include "engine/core/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateDirectoryMode = 0700;

// Closes the descriptor however the write ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    bool Close() {
        const bool ok = fd < 0 || ::close(fd) == 0;
        // Cleared even on failure, so the destructor does not close the same number again after it
        // may have gone to another file.
        fd = -1;
        return ok;
    }
    int fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: with 10 bytes and a result of 4, the loop goes on
        // with the last 6.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Fail(const std::filesystem::path& path, std::string_view what) {
    LogError("{}: cannot be {}: {}", path.string(), what, std::strerror(errno));
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::string temporary = path.string() + ".tmp";
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFileMode));
    if (file.fd < 0) return Fail(temporary, "written");
    // A temporary left by an older run may carry wider rights.
    const bool written = ::fchmod(file.fd, kPrivateFileMode) == 0 && WriteAll(file.fd, bytes) &&
                         ::fsync(file.fd) == 0;
    // close can report a late write error, so the rename waits for its result.
    if (!written || !file.Close()) {
        // Fail reads errno, which remove may overwrite, so the first cause is kept across the
        // cleanup.
        const int why = errno;
        std::remove(temporary.c_str());
        errno = why;
        return Fail(temporary, "written");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int why = errno;
        std::remove(temporary.c_str());
        errno = why;
        return Fail(path, "replaced");
    }
    return true;
}

bool AppendToPrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kPrivateFileMode));
    return file.fd >= 0 && WriteAll(file.fd, bytes) && file.Close();
}

bool MakePrivateFile(const std::filesystem::path& path) {
    // Without O_TRUNC existing content stays. The mode given to open applies only to a new file,
    // so fchmod covers one that was already there.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kPrivateFileMode));
    return file.fd >= 0 && ::fchmod(file.fd, kPrivateFileMode) == 0;
}

bool MakePrivateDirectory(const std::filesystem::path& path, std::error_code& error) {
    std::filesystem::create_directories(path, error);
    if (error) return false;
    // Also reached when the directory already existed, which create_directories does not treat as
    // an error.
    if (::chmod(path.c_str(), kPrivateDirectoryMode) != 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    return true;
}

}  // namespace engine
