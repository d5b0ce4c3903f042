/*
 * Writes a message as one line, resuming after short or interrupted writes; a failed write forgets
 * the descriptor, so later Sends return true and do nothing.
 */
#include "Scenes/soak/SoakChannel.h"

#include <unistd.h>

#include <cerrno>

bool SoakChannel::Send(const engine::Json& message) {
    if (fd_ < 0) return true;
    line_ = message.dump();
    line_ += '\n';
    std::size_t done = 0;
    while (done < line_.size()) {
        const ssize_t n = ::write(fd_, line_.data() + done, line_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fd_ = -1;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
