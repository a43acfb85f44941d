/*
 * Builds GLSL programs and sets their uniforms. Build compiles both stages behind the prelude,
 * links them and records the program with the current context's generation, which the destructor
 * checks before deleting. The Set calls write to whichever program is in use, so Use has to come
 * first.
 */
#include "engine/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {
// Returns the shader's name, or 0 after logging the compiler's message; the failed shader is
// deleted here.
unsigned Compile(GLenum type, const std::string& src, const std::string& name) {
    const unsigned s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        int len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra zero byte keeps the text terminated even when the driver reports a log length
        // of 0.
        std::vector<char> log(static_cast<size_t>(len) + 1, 0);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("shader {} ({}) does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Shader::~Shader() {
    if (program_ && GpuContext::current() && generation_ == GpuContext::generation()) glDeleteProgram(program_);
}

std::string Shader::Prelude(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n" : "#version 330 core\n";
}

bool Shader::Build(const std::string& name, const std::string& vertex, const std::string& fragment) {
    const bool es = epoxy_is_desktop_gl() == 0;
    const unsigned vs = Compile(GL_VERTEX_SHADER, Prelude(es) + vertex, name);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, Prelude(es) + fragment, name);
    // Checked after both stages have been compiled, so that errors in both reach the log in one
    // run.
    if (!vs || !fs) return false;
    const unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders still attached are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader {} does not link: {}", name, log);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    generation_ = GpuContext::generation();
    // Locations belong to one program, so those of an earlier build must not be reused.
    locs_.clear();
    return true;
}

void Shader::Use() const { glUseProgram(program_); }

int Shader::Loc(const char* u) {
    auto it = locs_.find(u);
    if (it != locs_.end()) return it->second;
    const int l = glGetUniformLocation(program_, u);
    // A name the program does not have is remembered as -1, which the glUniform calls silently
    // ignore.
    locs_.emplace(u, l);
    return l;
}

void Shader::Set(const char* u, int v) { glUniform1i(Loc(u), v); }
void Shader::Set(const char* u, float v) { glUniform1f(Loc(u), v); }
void Shader::Set(const char* u, const Vector2& v) { glUniform2fv(Loc(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const Vector3& v) { glUniform3fv(Loc(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const Vector4& v) { glUniform4fv(Loc(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m)); }

void MakeScreenTriangle(unsigned& vao, unsigned& vbo) {
    // The corners (-1,-1), (3,-1) and (-1,3) enclose the whole -1 to 1 square, whose corner (1,1)
    // lies just on the long side. One triangle avoids the diagonal seam of two.
    const float tri[6] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
