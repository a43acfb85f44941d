#pragma once
// A GLSL program. Sources are written without a #version line; a prelude
// is put in front: "#version 330 core" on desktop GL, "#version 300 es" with
// precision qualifiers on GLES, so the same sources serve both.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    static std::string Prelude(bool es);
    // Compiles and links; logs the compiler's message and returns false on failure.
    bool Build(const std::string& name, const std::string& vertex, const std::string& fragment);
    void Use() const;
    bool valid() const { return program_ != 0; }

    int Loc(const char* uniform);
    void Set(const char* u, int v);
    void Set(const char* u, float v);
    void Set(const char* u, const Vector2& v);
    void Set(const char* u, const Vector3& v);
    void Set(const char* u, const Vector4& v);
    void Set(const char* u, const glm::mat3& m);
    void Set(const char* u, const glm::mat4& m);

private:
    unsigned program_ = 0;
    uint32_t generation_ = 0;
    std::unordered_map<std::string, int> locs_;
};

// Makes a triangle that covers the whole screen (two floats a corner at
// location 0), for passes drawn by a screen-space shader; leaves no vertex
// array bound. Call with the context current.
void MakeScreenTriangle(unsigned& vao, unsigned& vbo);
// The vertex shader for that triangle: it passes the screen's texture
// coordinates on as `vUv`.
inline constexpr const char* kScreenTriangleVs = R"(
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() { vUv = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }
)";

}  // namespace engine
