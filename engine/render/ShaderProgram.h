#pragma once
// A GLSL program made of a vertex and a fragment shader file (resources in res/) with float uniforms
// set by name. Sprites hold a RefPtr to the program they draw with; the GL backend compiles the sources
// on first use and keeps its handle in `backendData`, the null backend records the uniforms it saw.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"

namespace engine {

class ShaderProgram : public Ref {
public:
    // Null (and a log line) when either file is missing.
    static ShaderProgram* create(std::string_view vertexFile, std::string_view fragmentFile);

    [[nodiscard]] const std::string& getVertexSource() const { return vertexSource_; }
    [[nodiscard]] const std::string& getFragmentSource() const { return fragmentSource_; }
    [[nodiscard]] const std::string& getName() const { return name_; }

    void setUniformFloat(std::string_view name, float value);
    [[nodiscard]] std::optional<float> getUniformFloat(std::string_view name) const;
    [[nodiscard]] const std::map<std::string, float, std::less<>>& getFloatUniforms() const { return floats_; }

    void setBackendData(std::shared_ptr<void> data) { backendData_ = std::move(data); }
    [[nodiscard]] const std::shared_ptr<void>& getBackendData() const { return backendData_; }

private:
    ShaderProgram(std::string name, std::string vertex, std::string fragment)
        : name_(std::move(name)), vertexSource_(std::move(vertex)), fragmentSource_(std::move(fragment)) {}

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::map<std::string, float, std::less<>> floats_;
    std::shared_ptr<void> backendData_;
};

}  // namespace engine
