/*
 * Compiles a vertex and a fragment stage, links them into one GL program and keeps the driver's
 * log when a step fails. Build runs Compile for each stage and then links, with Succeeded turning
 * each GL status into a bool. Use and Uniform act on the program Build leaves behind, so Build has
 * to succeed first.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

// The compiler's or linker's log, when `status` says it failed.
template <class GetInt, class GetLog>
bool Succeeded(GLuint object, GLenum status, GetInt getInt, GetLog getLog, std::string& error) {
    GLint ok = 0;
    getInt(object, status, &ok);
    if (ok) return true;
    char log[1024] = {};
    getLog(object, sizeof log, nullptr, log);
    error = log;
    return false;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

unsigned ShaderProgram::Compile(unsigned stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, error_)) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped once the vertex stage has failed, so error_ still holds that stage's log.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program no longer needs them: GL frees each one when the program it is attached
    // to goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!Succeeded(program_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, error_)) {
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the same program twice.
        program_ = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
