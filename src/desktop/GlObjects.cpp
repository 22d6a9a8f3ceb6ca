/*
 * Creates vertex arrays, buffers and textures and hands their names to the caller.
 */
#include "desktop/GlObjects.h"

namespace orbavel::desktop {

GLuint makeStaticArray(const float* data, std::size_t floats, int components, GLuint& buffer) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), data, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the bind must come first. Two
    // components give a stride of 8 bytes.
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(components * sizeof(float)), nullptr);
    glBindVertexArray(0);
    return vao;
}

GLuint makeUnitQuad(GLuint& buffer) {
    static const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    // Twelve floats at two per vertex make six vertices.
    return makeStaticArray(quad, sizeof quad / sizeof quad[0], 2, buffer);
}

GLuint makeTexture2D(GLenum internalFormat, int width, int height, GLenum format, GLenum type, const void* pixels,
                     GLenum filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read without padding: three one-byte pixels take 3 bytes, where GL's default
    // alignment would step 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, pixels);
    // Only level 0 exists, and GL's default minifying filter needs mipmaps, so the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace orbavel::desktop
