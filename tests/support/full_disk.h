// Two ways for a test to make file writes fail as on a full disk: a file size limit of the
// process (any user; the write past the limit fails with EFBIG, and SIGXFSZ is ignored meanwhile
// so the process lives on), and a tiny tmpfs (only as root where mounting is allowed; the write
// fails with ENOSPC). Shared by the suites that check their outputs survive such failures.
#pragma once

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

namespace lotwise_test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_active = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (m_active) {
            rlimit small = m_saved;
            small.rlim_cur = bytes;
            m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
        }
    }
    ~FileSizeLimit() {
        if (m_active) {
            setrlimit(RLIMIT_FSIZE, &m_saved);
        }
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return m_active; }

  private:
    rlimit m_saved{};
    bool m_active = false;
    void (*m_previousHandler)(int) = SIG_DFL;
};

// A tmpfs of the given size mounted at a fresh directory, unmounted and removed afterwards.
class SmallTmpfs {
  public:
    SmallTmpfs(const std::filesystem::path& where, int kilobytes) : m_path(where) {
        std::filesystem::create_directories(m_path);
        if (geteuid() == 0) {
            const std::string options = "size=" + std::to_string(kilobytes) + "k";
            m_mounted = mount("lotwise-test", m_path.c_str(), "tmpfs", 0, options.c_str()) == 0;
        }
    }
    ~SmallTmpfs() {
        if (m_mounted) {
            umount(m_path.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool Mounted() const { return m_mounted; }
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
    bool m_mounted = false;
};

}  // namespace lotwise_test
