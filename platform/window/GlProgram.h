#pragma once

#include <GL/gl.h>

#include <string>

namespace talon {

/// A linked GLSL program (OpenGL 3.3 core). Owns the GL name; needs a current context for its
/// whole life. With a ProgramCache open (the window's), the program is loaded from the driver's
/// binary kept there, and compiled and kept there only when none is (or the driver refuses it).
class GlProgram {
public:
    /// Loads or compiles and links; throws std::runtime_error with the driver's log, naming `what`.
    GlProgram(const char* what, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    void use() const;
    /// Location of a uniform, -1 when the program has none of that name.
    GLint uniform(const char* name) const;
    /// Whether it was loaded from the cache's binary, not compiled.
    bool fromCache() const { return fromCache_; }

private:
    GLuint id_ = 0;
    bool fromCache_ = false;
};

}  // namespace talon
