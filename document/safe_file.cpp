// The safe writer over POSIX calls. On Linux the new file is made without a name (O_TMPFILE in
// the target's directory), so a save killed while writing leaves nothing behind; once complete
// it takes the target's name at once when there is no target, or a short name of its own that is
// renamed over the target. Elsewhere (or where the file system has no unnamed files) it is
// created under that short name. O_EXCL creation and linkat refuse any existing name, a link
// included, so a file planted beside the target is never written through; the short name does
// not grow with the target's, so every name the directory allows can be written; fsync before
// the rename, so that the rename never publishes a file whose blocks the disk has not taken.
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
// The temporary's name in the target's directory: this prefix and eight hex digits.
constexpr const char* kTemporaryPrefix = ".lotwise-";

struct Temporary {
    int fd = -1;
    bool unnamed = false;  // made with O_TMPFILE: no name until it is linked
    std::string name;      // its name once it has one
};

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

std::string DirectoryOf(const std::string& target) {
    const std::string parent = std::filesystem::path(target).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

// Tries names in the target's directory that no file holds; create(name) makes the file (or the
// link) under the name and returns 0 or the error number. Fills name on success.
template <typename Create>
int TakeFreeName(const std::string& directory, std::string& name, Create create) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    int error = EEXIST;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && error == EEXIST; ++attempt) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "%s%08llx", kTemporaryPrefix,
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        name = (std::filesystem::path(directory) / leaf).string();
        error = create(name);
    }
    return error;
}

// The new file, open for writing: unnamed where the system and file system allow it, otherwise
// under a short free name in the target's directory.
Temporary CreateTemporary(const std::string& target, int& error) {
    Temporary t;
    const std::string directory = DirectoryOf(target);
#ifdef O_TMPFILE
    t.fd = ::open(directory.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (t.fd >= 0) {
        t.unnamed = true;
        return t;
    }
    // A file system or kernel without unnamed files (EOPNOTSUPP, EISDIR, EINVAL): a named file.
    // Any other error (no such directory, no right to write there) the named file meets again,
    // and reports.
#endif
    error = TakeFreeName(directory, t.name, [&t](const std::string& name) {
        t.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return t.fd >= 0 ? 0 : errno;
    });
    return t;
}

// Gives the unnamed file the name `name`; 0 or the error number (EEXIST when a file holds it).
int LinkUnnamed(int fd, const std::string& name) {
    // Through /proc, which needs no privilege; AT_EMPTY_PATH where /proc is not mounted.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    const int error = errno;
#ifdef AT_EMPTY_PATH
    if (error == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
#endif
    return error;
}

// Gives the complete unnamed file a name: the target's own when no file holds it (published
// then), otherwise a short free name to be renamed over the target. 0 or the error number.
int NameUnnamed(Temporary& t, const std::string& target, bool& published) {
    published = LinkUnnamed(t.fd, target) == 0;
    if (published) {
        t.name = target;
        return 0;
    }
    return TakeFreeName(DirectoryOf(target), t.name,
                        [&t](const std::string& name) { return LinkUnnamed(t.fd, name); });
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

    int error = 0;
    Temporary temporary = CreateTemporary(target, error);
    if (temporary.fd < 0) {
        return Failure("Cannot create", path, error);
    }
    const int fd = temporary.fd;
    struct stat replaced {};
    if (exists && ::stat(target.c_str(), &replaced) == 0) {
        // The replacement keeps the access rights of the file it replaces.
        ::fchmod(fd, replaced.st_mode & 07777);
    }
    error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    bool published = false;  // already under the target's name
    if (error == 0 && temporary.unnamed) {
        // Named while still open: an unnamed file is reached through its descriptor only.
        error = NameUnnamed(temporary, target, published);
        if (error != 0) {
            temporary.name.clear();
            Close(fd);
            return Failure("Cannot replace", path, error);
        }
    }
    const int closeError = Close(fd);
    if (error == 0) {
        error = closeError;
    }
    if (error != 0) {
        // A new target was not there before: removing it leaves the directory as it was.
        if (!temporary.name.empty()) {
            ::unlink(temporary.name.c_str());
        }
        return Failure("Cannot write", path, error);
    }
    if (!published && ::rename(temporary.name.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.name.c_str());
        return Failure("Cannot replace", path, error);
    }
    return {};
}

}  // namespace doc
