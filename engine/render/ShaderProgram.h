#pragma once
// One linked GL program from vertex and fragment source. Uniform locations are looked
// up once, after linking, so drawing never searches by name.
#include <string>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with the compiler's log in error() when either stage or the link fails.
    bool Build(const char* vertexSource, const char* fragmentSource);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }
    const std::string& error() const { return error_; }

private:
    unsigned Compile(unsigned stage, const char* source);

    unsigned program_ = 0;
    std::string error_;
};

}  // namespace engine
