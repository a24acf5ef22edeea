// lotwise-cli run as a process for the tests: a fresh working directory per test, the exit
// status, both output streams and the files left behind, and a table-of-cases check.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
    std::vector<std::string> FilesLeft;  // in the working directory afterwards
};

inline std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CliProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps apart the runs of other builds on the same machine, which use
        // the same test names.
        m_root = fs::path(::testing::TempDir()) /
                 ("lotwise_cli_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "work");
        fs::create_directories(m_root / "streams");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Runs the tool (by default the built one) with the arguments (shell words) in the working
    // directory.
    ToolRun Tool(const std::string& args, const std::string& tool = LOTWISE_CLI) {
        const fs::path out = m_root / "streams" / "out";
        const fs::path err = m_root / "streams" / "err";
        const std::string command = "cd '" + Work().string() + "' && '" + tool + "' " + args +
                                    " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        ToolRun run;
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = ReadAll(out);
        run.Err = ReadAll(err);
        for (const auto& entry : fs::directory_iterator(Work())) {
            run.FilesLeft.push_back(entry.path().filename().string());
        }
        std::sort(run.FilesLeft.begin(), run.FilesLeft.end());
        return run;
    }

    fs::path Work() const { return m_root / "work"; }

    // Writes the tool's output into the working directory and clears the left-over list of it.
    void Remove(const std::string& name) { fs::remove(Work() / name); }

  private:
    fs::path m_root;
};

inline std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(end, start);
        if (stop == std::string::npos) {
            stop = text.size();
        }
        lines.push_back(text.substr(start, stop - start));
        start = stop + end.size();
    }
    return lines;
}

struct Case {
    const char* args;
    int status;
    const char* out;  // expected within standard output ("" for anything)
    const char* err;  // expected within standard error ("" for none)
};

inline void ExpectCase(const ToolRun& run, const Case& c) {
    EXPECT_EQ(run.Status, c.status) << c.args << "\nstderr: " << run.Err;
    EXPECT_NE(run.Out.find(c.out), std::string::npos) << c.args << "\nstdout: " << run.Out;
    if (*c.err == '\0') {
        EXPECT_EQ(run.Err, "") << c.args;
    } else {
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << c.args << "\nstderr: " << run.Err;
    }
    EXPECT_TRUE(run.FilesLeft.empty()) << c.args << ": left " << run.FilesLeft.front();
}

}  // namespace clitest
