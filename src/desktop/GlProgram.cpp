/*
 * Builds a GL program from a vertex and a fragment body and sets its uniforms. The constructor
 * compiles both stages, then links them; a failure at either step throws with the driver's log
 * after the GL objects made so far are deleted. The setters share one cache of uniform locations
 * and write through glUniform calls, which act on the program in use, so this program must be
 * current before they are called.
 */
#include "desktop/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orbavel::desktop {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. At least one zeroed byte is kept, so an absent log
    // reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compileStage(std::string_view name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is lost with the shader, so it is copied out before the delete.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                     GlslDialect dialect) {
    const GLuint vertex = compileStage(name, GL_VERTEX_SHADER, shaderSource(dialect, vertexBody));
    GLuint fragment = 0;
    try {
        fragment = compileStage(name, GL_FRAGMENT_SHADER, shaderSource(dialect, fragmentBody));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vertex shader has to be
        // freed here.
        glDeleteShader(vertex);
        throw;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // An attached shader is only marked for deletion and goes when the program does, so this
    // serves both link outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(id, true);
        glDeleteProgram(id);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id); }

// The source is left with name 0, which glDeleteProgram ignores, so only the new owner deletes the
// program.
GlProgram::GlProgram(GlProgram&& other) noexcept : id(std::exchange(other.id, 0)), locations(std::move(other.locations)) {}

void GlProgram::bindBlock(const char* block, GLuint binding) {
    const GLuint index = glGetUniformBlockIndex(id, block);
    // A block that is not active in the linked program has no index, and is skipped without an
    // error.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(id, index, binding);
}

GLint GlProgram::location(const char* uniform) {
    auto found = locations.find(uniform);
    if (found != locations.end()) return found->second;
    const GLint where = glGetUniformLocation(id, uniform);
    // A missing uniform's -1 is cached too. GL ignores writes to location -1, so setting such a
    // uniform does nothing.
    locations.emplace(uniform, where);
    return where;
}

void GlProgram::set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
void GlProgram::set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
void GlProgram::set(const char* uniform, const glm::vec2& value) { glUniform2fv(location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* uniform, const glm::vec3& value) { glUniform3fv(location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* uniform, const glm::vec4& value) { glUniform4fv(location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* uniform, const glm::mat3& value) {
    // No transpose: glm stores matrices column by column, as GL reads them.
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::setArray(const char* uniform, const glm::vec3* values, int count) {
    // Relies on the vectors lying back to back, so a count of 2 reads six floats from the first
    // one's address.
    glUniform3fv(location(uniform), count, glm::value_ptr(values[0]));
}
void GlProgram::setArray(const char* uniform, const glm::vec4* values, int count) {
    glUniform4fv(location(uniform), count, glm::value_ptr(values[0]));
}

void GlProgram::setArray(const char* uniform, const float* values, int count) {
    glUniform1fv(location(uniform), count, values);
}

}  // namespace orbavel::desktop
