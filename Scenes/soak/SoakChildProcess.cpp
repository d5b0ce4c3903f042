/*
 * Spawns a child and follows it to its end. Start makes two pipes and a log file, maps them onto
 * the child's descriptors 0 to 3 and sends the first line of input; Tell sends more, and ReadLines
 * cuts the report stream into lines. Kill only signals, Wait reaps, and the raw status Wait
 * returns is what Verdict reads. pid_ and the two descriptors hold -1 when there is nothing to
 * signal or close, and the destructor kills and reaps a child not yet waited for.
 */
#include "Scenes/soak/SoakChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace {

// Later options win in the sanitizers' option strings, so these are appended.
struct SanitizerOption {
    std::string_view variable;
    std::string_view appended;
};
constexpr SanitizerOption kSanitizerOptions[] = {
    {"ASAN_OPTIONS", "exitcode=86"},
    {"LSAN_OPTIONS", "exitcode=86"},
    {"UBSAN_OPTIONS", "halt_on_error=1:exitcode=86"},
};

// Resets the caller's variable, so a second call does nothing and cannot close a number the system
// has since reused.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

SoakChildProcess::~SoakChildProcess() {
    // Killed first, because Wait blocks until the child has ended.
    if (pid_ > 0) {
        Kill();
        Wait();
    }
    CloseFd(reportFd_);
    CloseFd(inputFd_);
}

std::vector<std::string> SoakChildProcess::Environment(char** environment) {
    std::vector<std::string> env;
    bool seen[std::size(kSanitizerOptions)] = {};
    for (char** e = environment; e && *e; ++e) {
        std::string entry = *e;
        for (std::size_t i = 0; i < std::size(kSanitizerOptions); ++i) {
            // The '=' keeps a longer variable name with the same start from matching.
            const std::string prefix = std::string(kSanitizerOptions[i].variable) + "=";
            if (!entry.starts_with(prefix)) continue;
            seen[i] = true;
            // ASAN_OPTIONS=a=1 becomes ASAN_OPTIONS=a=1:exitcode=86; an entry with nothing after
            // the '=' gets no leading colon.
            if (entry.size() > prefix.size()) entry += ':';
            entry += kSanitizerOptions[i].appended;
        }
        env.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < std::size(kSanitizerOptions); ++i)
        if (!seen[i]) env.push_back(fmt::format("{}={}", kSanitizerOptions[i].variable, kSanitizerOptions[i].appended));
    return env;
}

std::string SoakChildProcess::Verdict(int waitStatus, bool killSent) {
    if (WIFEXITED(waitStatus)) {
        const int code = WEXITSTATUS(waitStatus);
        if (code == 0) return {};
        if (code == kSanitizerExit) return "a sanitizer reported a fault (exit status 86)";
        return fmt::format("exited with status {}", code);
    }
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        if (signal == SIGKILL && killSent) return {};
        return fmt::format("died of signal {} ({})", signal, ::strsignal(signal));
    }
    return "ended in an unknown way";
}

bool SoakChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input, const std::filesystem::path& log, std::string* problem) {
    int report[2], plan[2];
    // Close-on-exec keeps the pipes' original descriptors out of the child; the dup2 copies on 0
    // and 3 do not carry the flag and survive the exec.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        *problem = fmt::format("cannot make a pipe: {}", std::strerror(errno));
        return false;
    }
    if (::pipe2(plan, O_CLOEXEC) != 0) {
        *problem = fmt::format("cannot make a pipe: {}", std::strerror(errno));
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, plan[0], 0);
    if (logFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, logFd, 1);
        posix_spawn_file_actions_adddup2(&actions, logFd, 2);
    }
    posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);

    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    extern char** environ;
    // env and args own the strings the pointer arrays refer to, so both have to live until
    // posix_spawn returns.
    const std::vector<std::string> env = Environment(environ);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const int started = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The child's pipe ends are closed here too: while the parent held report[1], ReadLines would
    // never see the end of the stream.
    posix_spawn_file_actions_destroy(&actions);
    ::close(plan[0]);
    ::close(report[1]);
    if (logFd >= 0) ::close(logFd);
    reportFd_ = report[0];
    inputFd_ = plan[1];
    // posix_spawn returns the error number instead of setting errno. pid_ goes back to -1 so that
    // Kill and Wait have no process to act on.
    if (started != 0) {
        pid_ = -1;
        *problem = fmt::format("cannot start {}: {}", program, std::strerror(started));
        return false;
    }
    // A child that dies before reading its plan must not take the soak with it.
    ::signal(SIGPIPE, SIG_IGN);
    Tell(input);
    return true;
}

bool SoakChildProcess::Tell(const std::string& line) {
    if (inputFd_ < 0) return false;
    if (WriteAll(inputFd_, line + "\n")) return true;
    CloseFd(inputFd_);
    return false;
}

bool SoakChildProcess::ReadLines(std::chrono::milliseconds timeout,
                                 const std::function<void(const std::string&)>& onLine) {
    if (reportFd_ < 0) return false;
    pollfd p{reportFd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready <= 0) return ready == 0 || errno == EINTR;
    char chunk[65536];
    const ssize_t n = ::read(reportFd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) {
        CloseFd(reportFd_);
        return false;
    }
    // A read can end inside a line. Given "ab", a newline and "cd", onLine gets "ab" while "cd"
    // waits in buffer_ for the rest.
    buffer_.append(chunk, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t end; (end = buffer_.find('\n', start)) != std::string::npos; start = end + 1)
        onLine(buffer_.substr(start, end - start));
    buffer_.erase(0, start);
    return true;
}

void SoakChildProcess::Kill() {
    // The guard matters: kill with a pid of -1 would signal every process the user may signal.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

// Blocks until the child ends; 0 when there is none. reportFd_ stays open, so reports still in the
// pipe can be read afterwards.
int SoakChildProcess::Wait() {
    int status = 0;
    if (pid_ <= 0) return status;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    CloseFd(inputFd_);
    return status;
}
