#pragma once
// A child's line to the soak that started it: one compact JSON object per line on a
// pipe. Each line is written whole before Send returns, so what the parent has read is
// exactly what the child had done by then. No descriptor (-1): lines go nowhere.
#include <string>

#include "engine/core/Json.h"

class SoakChannel {
public:
    explicit SoakChannel(int fd = -1) : fd_(fd) {}
    // False when the parent has gone (the pipe is closed).
    bool Send(const engine::Json& message);
    bool open() const { return fd_ >= 0; }

private:
    int fd_;
    std::string line_;
};
