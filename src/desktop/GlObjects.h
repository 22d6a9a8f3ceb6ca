#pragma once
// Small GL object makers the passes share. Need a current GL context.
#include <epoxy/gl.h>

#include <cstddef>

namespace orbavel::desktop {

// A vertex array over a static buffer of floats: attribute 0 with `components` floats per vertex.
// The buffer's name goes to `buffer`; both are the caller's to delete.
GLuint makeStaticArray(const float* data, std::size_t floats, int components, GLuint& buffer);
// The two triangles of the square from (-1, -1) to (1, 1), as makeStaticArray makes them.
GLuint makeUnitQuad(GLuint& buffer);
// A 2D texture with storage of this format, linear or nearest filtering, clamped at its edges.
GLuint makeTexture2D(GLenum internalFormat, int width, int height, GLenum format, GLenum type, const void* pixels,
                     GLenum filter = GL_LINEAR);

}  // namespace orbavel::desktop
