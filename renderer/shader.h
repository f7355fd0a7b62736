#pragma once
// ShaderProgram: a vertex and a fragment shader linked into one program; uniform locations
// are looked up once by the owner and kept.
#include <string>

namespace gfx {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's log in `error`.
    bool Build(const char* vertex, const char* fragment, std::string& error);
    unsigned Id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

  private:
    unsigned program_ = 0;
};

}  // namespace gfx
