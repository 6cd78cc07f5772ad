/*
 * Gets a usable GL program from a driver binary kept in the cache or, failing that, from source.
 * The constructor builds a key from the driver's strings and both sources, tries the cached binary
 * under it, and otherwise compiles, links and stores the new binary for next time. Both routes
 * fill the same program name and are judged by the same link status. A failure throws only after
 * the GL objects made so far are deleted.
 */
#include "platform/window/GlProgram.h"

#include "platform/window/ProgramCache.h"

#include <GL/glext.h>

#include <stdexcept>
#include <string>

namespace talon {
namespace {

// The caller owns the returned shader. On failure the log is read before the shader is deleted,
// because the log goes with it.
GLuint compile(const char* what, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(what) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

// Everything a program's binary depends on: the driver, its version and the sources.
std::string cacheKey(const char* vertexSource, const char* fragmentSource) {
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    // The NUL keeps the two sources apart: neither C string can contain one, so moving text from
    // the end of one to the start of the other gives a different key.
    return text(GL_VENDOR) + '\n' + text(GL_RENDERER) + '\n' + text(GL_VERSION) + '\n' + vertexSource + '\0' + fragmentSource;
}

bool linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

// The cache's binary of the program, loaded into `program`; false when there is none or the
// driver refuses it (another driver or version wrote it).
bool loadCached(const ProgramCache& cache, const std::string& key, GLuint program) {
    const auto binary = cache.find(key);
    if (!binary) return false;
    // Loading a binary sets the link status just as glLinkProgram does, so linked() can tell a
    // refusal. The program name stays usable after one, and the constructor goes on to link the
    // sources into it.
    glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    return linked(program);
}

void storeCached(const ProgramCache& cache, const std::string& key, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A length of zero means the driver offers no binary for this program; it still works and
    // simply is not cached.
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    glGetProgramBinary(program, length, nullptr, &format, binary.bytes.data());
    binary.format = format;
    cache.store(key, binary);
}

bool driverKeepsBinaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

GlProgram::GlProgram(const char* what, const char* vertexSource, const char* fragmentSource) {
    // The driver is asked about binary formats only when a cache is open. From here on a null
    // `cache` means no key, no hint and no storing.
    const ProgramCache* cache = ProgramCache::current() && driverKeepsBinaries() ? ProgramCache::current() : nullptr;
    const std::string key = cache ? cacheKey(vertexSource, fragmentSource) : std::string();
    id_ = glCreateProgram();
    if (cache && loadCached(*cache, key, id_)) {
        fromCache_ = true;
        return;
    }
    // Zero until compiled: if the vertex shader throws, the handler deletes shader 0, which GL
    // ignores.
    GLuint vs = 0, fs = 0;
    try {
        vs = compile(what, GL_VERTEX_SHADER, vertexSource);
        fs = compile(what, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        // The destructor does not run for an object whose constructor throws, so the program has
        // to be deleted here, as it is after a failed link.
        glDeleteProgram(id_);
        throw;
    }
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // The hint takes effect at the next link, so it must come before glLinkProgram.
    if (cache) glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(id_);
    // A shader still attached would only be marked for deletion and live as long as the program;
    // detached, it is freed at once.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!linked(id_)) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string(what) + " program does not link: " + log);
    }
    if (cache) storeCached(*cache, key, id_);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::use() const { glUseProgram(id_); }

GLint GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace talon
