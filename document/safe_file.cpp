// The safe writer over POSIX calls: O_EXCL creation refuses any existing name, a link included,
// so a file planted beside the target can never be written through; fsync before the rename, so
// that the rename never publishes a file whose blocks the disk has not taken.
#include "document/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace doc {

namespace {

// Attempts at a free temporary name before giving up: each collision means some file already
// holds the name, which is never touched.
constexpr int kTemporaryNameAttempts = 100;

std::string ErrorText(int error) {
    return error > 0 ? std::strerror(error) : std::string("write failed");
}

FileResult Failure(const char* what, const std::string& path, int error) {
    return {false, std::string(what) + " " + path + ": " + ErrorText(error) + "."};
}

// Writes every byte; 0, or the error number of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;  // a device that takes nothing more
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Closes fd; 0, or the error number (a delayed write error shows here on some file systems).
int Close(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

FileResult WriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return Failure("Cannot create", path, errno);
    }
    int error = WriteAll(fd, bytes);
    const int closeError = Close(fd);
    if (error == 0) {
        error = closeError;
    }
    return error == 0 ? FileResult{} : Failure("Cannot write", path, error);
}

// A name beside target that no file holds, with its file created and open for writing.
int CreateTemporaryBeside(const std::string& target, std::string& temporary, int& error) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".saving-%08llx",
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        temporary = target + suffix;
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        error = errno;
        if (error != EEXIST) {
            return -1;
        }
    }
    return -1;
}

}  // namespace

FileResult WriteFileSafely(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);  // through links
    const bool exists = !ec && fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        return WriteInPlace(path, bytes);
    }
    std::string target = path;
    if (exists && fs::is_symlink(fs::symlink_status(path, ec))) {
        // Replace the file the link names, not the link.
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) {
            target = resolved.string();
        }
    }

    std::string temporary;
    int error = 0;
    const int fd = CreateTemporaryBeside(target, temporary, error);
    if (fd < 0) {
        return Failure("Cannot create", path, error);
    }
    struct stat replaced {};
    if (exists && ::stat(target.c_str(), &replaced) == 0) {
        // The replacement keeps the access rights of the file it replaces.
        ::fchmod(fd, replaced.st_mode & 07777);
    }
    error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    const int closeError = Close(fd);
    if (error == 0) {
        error = closeError;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failure("Cannot write", path, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Failure("Cannot replace", path, error);
    }
    return {};
}

}  // namespace doc
