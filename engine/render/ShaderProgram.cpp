/*
 * Loads the two sources of a shader program and stores its float uniforms by name. Nothing is
 * compiled here; a uniform change is recorded and a redraw requested so that it can reach the
 * screen.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr const char* kTag = "ShaderProgram";

std::optional<std::string> readSource(std::string_view file) {
    auto source = FileSystem::instance().readResource(file);
    // A string_view need not end in a zero, so the length is passed along with the pointer.
    if (!source) Log::error(kTag, "shader file \"%.*s\" not found", static_cast<int>(file.size()), file.data());
    return source;
}

}  // namespace

ShaderProgram* ShaderProgram::create(std::string_view vertexFile, std::string_view fragmentFile) {
    // Both files are read before either is checked, so that one call logs both when both are
    // missing.
    auto vertex = readSource(vertexFile);
    auto fragment = readSource(fragmentFile);
    if (!vertex || !fragment) return nullptr;
    auto* program = new ShaderProgram(std::string(vertexFile) + "+" + std::string(fragmentFile), std::move(*vertex),
                                      std::move(*fragment));
    program->autorelease();
    return program;
}

void ShaderProgram::setUniformFloat(std::string_view name, float value) {
    // A new name starts at 0 here, so setting it to 0 first adds the entry without requesting a
    // redraw.
    float& uniform = floats_[std::string(name)];
    if (uniform != value) Node::requestRedraw();
    uniform = value;
}

std::optional<float> ShaderProgram::getUniformFloat(std::string_view name) const {
    if (auto found = floats_.find(name); found != floats_.end()) return found->second;
    return std::nullopt;
}

}  // namespace engine
