#pragma once
// Windowed: the desktop's opener program (xdg-open) is started with the
// address as its one argument, by fork and exec, without a shell, so nothing
// in the address is ever interpreted. The game does not wait for it; finished
// children are collected at the next Open.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/os/UrlOpener.h"

namespace platform {

class SystemUrlOpener final : public UrlOpener {
public:
    // `program`: a name looked up in PATH, or a path.
    explicit SystemUrlOpener(std::string program = "xdg-open");
    ~SystemUrlOpener() override;

    bool Open(const std::string& url) override;
    // Waits for every started child; for tests. Returns their exit statuses in start order.
    std::vector<int> WaitForChildren();

private:
    void Collect();

    std::string program;
    std::vector<pid_t> children;
};

}  // namespace platform
