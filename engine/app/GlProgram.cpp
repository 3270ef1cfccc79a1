/*
 * Rewrites shader sources for desktop GLSL, compiles and links them, and serves uniform locations
 * from a cache. build() hands out an object only after both shaders and the link succeeded, and
 * deletes its GL objects when a step fails. Building, and the first lookup of a uniform, need a
 * current GL context; destruction does not, as it then leaves the GL call out.
 */
#include "engine/app/GlProgram.h"

#include <algorithm>
#include <regex>
#include <vector>

#include "engine/app/GlContextLife.h"
#include "engine/app/GlHeaders.h"

namespace engine {
namespace {

// Desktop GLSL 1.20 knows no precision qualifiers; ES 2 shaders use them, so they are defined away.
constexpr std::string_view kDesktopPreamble = "#version 120\n#define lowp\n#define mediump\n#define highp\n";
// Shaders must use these names for their inputs. Binding a name that a shader does not declare has
// no effect.
constexpr std::pair<GlProgram::Attribute, const char*> kAttributes[] = {
    {GlProgram::kPosition, "a_position"}, {GlProgram::kTexCoord, "a_texCoord"}, {GlProgram::kColor, "a_color"}};

// GLSL wants #version first, so the source's own line goes before the preamble supplies another.
// Precision statements are cut out whole: with mediump defined away, "precision mediump float;"
// would leave "precision float;", which does not compile.
std::string desktopSource(std::string_view source) {
    static const std::regex versionLine(R"(^[ \t]*#version[^\n]*\n?)");
    static const std::regex precisionStatement(R"(\bprecision\s+\w+\s+\w+\s*;)");
    std::string body =
        std::regex_replace(std::string(source), versionLine, "", std::regex_constants::format_first_only);
    body = std::regex_replace(body, precisionStatement, "");
    return std::string(kDesktopPreamble) + body;
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length includes the closing null and is 0 when there is no log; one character at least
    // keeps the result a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, which is never a shader's name, with the compiler's log in `error`.
GLuint compile(GLenum kind, std::string_view source, std::string& error) {
    const std::string text = desktopSource(source);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(kind);
    // GL copies the source, so `text` need only last for this call; the null lengths mean it is
    // null-terminated.
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(std::string_view vertexSource, std::string_view fragmentSource,
                                            std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return nullptr;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at linking, so they must come first. Fixed slots let one vertex layout
    // serve all programs.
    for (const auto& [slot, name] : kAttributes) glBindAttribLocation(program, slot, name);
    glLinkProgram(program);
    // An attached shader is only marked here and goes when the program does, so nothing after this
    // has to track the two.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    if (GlContextLife::alive()) glDeleteProgram(id_);
}

int GlProgram::uniformLocation(const std::string& name) {
    auto known = locations_.find(name);
    // A location of -1 is stored too, so an absent uniform is asked for once; glUniform calls
    // ignore -1.
    if (known == locations_.end()) known = locations_.emplace(name, glGetUniformLocation(id_, name.c_str())).first;
    return known->second;
}

}  // namespace engine
