#pragma once
// A soak child: this same executable started again (never through a shell) on a fixed
// command line, its plan written to its standard input, its reports read line by line
// from descriptor 3, its standard output and error kept in a log file.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class SoakChildProcess {
public:
    // The descriptor a child writes its reports to.
    static constexpr int kReportFd = 3;
    // Exit status a sanitizer gives a child it found a fault in.
    static constexpr int kSanitizerExit = 86;

    SoakChildProcess() = default;
    ~SoakChildProcess();
    SoakChildProcess(const SoakChildProcess&) = delete;
    SoakChildProcess& operator=(const SoakChildProcess&) = delete;

    // The environment a child gets: this one, with the sanitizers told to end a child
    // with kSanitizerExit when they report, whatever their options said before.
    static std::vector<std::string> Environment(char** environment);
    // Why a child's wait status is a failure, or empty when it is not. A SIGKILL counts
    // as a normal end only when the soak sent it.
    static std::string Verdict(int waitStatus, bool killSent);

    // Starts `program` with `args` (args[0] included); false with *problem set on failure.
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& input,
               const std::filesystem::path& log, std::string* problem);
    // Waits up to `timeout` for report lines and hands each whole line to `onLine`;
    // false once the child has closed its end (exited or killed).
    bool ReadLines(std::chrono::milliseconds timeout, const std::function<void(const std::string&)>& onLine);
    // A line to the child's standard input; false when it no longer reads.
    bool Tell(const std::string& line);
    void Kill();
    // Reaps the child; its raw wait status.
    int Wait();

private:
    pid_t pid_ = -1;
    int reportFd_ = -1;
    int inputFd_ = -1;
    std::string buffer_;
};
