/*
 * Starts the opener program as a child process and keeps its pid until waitpid has collected it.
 * The path lookup and the argument array are finished before the fork, so the child has nothing
 * left to allocate.
 */
#include "platform/os/UrlOpenerSystem.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {
namespace {

// The program's path, looked up in PATH like a shell would, but here, before the fork.
std::string Resolve(const std::string& program) {
    // A name with a slash is used as it stands, without a PATH search.
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // A shell reads an empty entry as the current directory; here it is skipped.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program) : program(std::move(program)) {}

// One pass that does not block, so a running opener does not hold up the shutdown.
SystemUrlOpener::~SystemUrlOpener() {
    Collect();
}

bool SystemUrlOpener::Open(const std::string& url) {
    Collect();
    if (!IsOpenableUrl(url)) return false;
    const std::string executable = Resolve(program);
    if (executable.empty()) {
        engine::LogError("open url: {} not found", program);
        return false;
    }
    // argv needs writable char pointers, so the address is copied.
    std::string argument = url;
    char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid < 0) {
        engine::LogError("open url: cannot start {}: {}", program, std::strerror(errno));
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            // If the standard descriptors were closed, open may return one of 0 to 2, and closing
            // it would undo the redirection.
            if (devNull > STDERR_FILENO) ::close(devNull);
        }
        ::execve(executable.c_str(), argv, environ);
        ::_exit(127);
    }
    children.push_back(pid);
    engine::Log("open url: {}", url);
    return true;
}

void SystemUrlOpener::Collect() {
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running and the pid is kept; a collected child or an error
        // drops it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

std::vector<int> SystemUrlOpener::WaitForChildren() {
    std::vector<int> statuses;
    for (pid_t pid : children) {
        int status = 0;
        // A child whose exec failed gives 127; one ended by a signal, or a failed wait, gives -1.
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            statuses.push_back(WEXITSTATUS(status));
        } else {
            statuses.push_back(-1);
        }
    }
    children.clear();
    return statuses;
}

}  // namespace platform
