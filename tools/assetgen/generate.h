// Writing what the plan asks for under the resource root.
#pragma once

#include <filesystem>
#include <string>

#include "manifest.h"

namespace assetgen {

// Writes files under one root folder, making the folders they need.
class Writer {
  public:
    explicit Writer(std::filesystem::path root) : root_(std::move(root)) {}

    void write(const std::string& relative, const Bytes& bytes);

    // Two-space indented, with a final newline.
    void write(const std::string& relative, const OrderedJson& json);

    int written() const { return written_; }

  private:
    std::filesystem::path root_;
    int written_ = 0;
};

// Draws, encodes and writes every file of the plan, in the plan's order.
void generate(const Plan& plan, Writer& writer);

}  // namespace assetgen
