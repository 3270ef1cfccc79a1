#pragma once
// One linked GLSL program of the GL backend, with the engine's attribute slots bound before linking
// and uniform locations looked up once. Sources get the desktop preamble (version, no precision
// qualifiers) so shaders written for OpenGL ES 2 compile on desktop OpenGL 2.1 too.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    enum Attribute : unsigned { kPosition = 0, kTexCoord = 1, kColor = 2 };

    // Null when compiling or linking fails; `error` then says why.
    [[nodiscard]] static std::unique_ptr<GlProgram> build(std::string_view vertexSource,
                                                          std::string_view fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    [[nodiscard]] unsigned id() const { return id_; }
    // -1 when the program has no such active uniform.
    [[nodiscard]] int uniformLocation(const std::string& name);

private:
    explicit GlProgram(unsigned id) : id_(id) {}

    unsigned id_;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace engine
