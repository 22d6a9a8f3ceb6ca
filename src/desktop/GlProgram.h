#pragma once
// One linked shader program with cached uniform locations. Needs a current GL context.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/GlslDialect.h"

namespace orbavel::desktop {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage fails to compile or link.
    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
              GlslDialect dialect);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;

    // Binds the uniform block `block` to a binding point; nothing if the program has no such block.
    void bindBlock(const char* block, GLuint binding);

    void use() const { glUseProgram(id); }
    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const glm::vec2& value);
    void set(const char* uniform, const glm::vec3& value);
    void set(const char* uniform, const glm::vec4& value);
    void set(const char* uniform, const glm::mat3& value);
    void set(const char* uniform, const glm::mat4& value);
    void setArray(const char* uniform, const glm::vec3* values, int count);
    void setArray(const char* uniform, const float* values, int count);
    void setArray(const char* uniform, const glm::vec4* values, int count);

private:
    GLint location(const char* uniform);

    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;  // -1 for uniforms the compiler dropped
};

}  // namespace orbavel::desktop
