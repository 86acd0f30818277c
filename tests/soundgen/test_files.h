#pragma once

// Files the generator tests write and read back: a scratch folder per test
// (tests/support) and the bytes of a written file.

#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace soundgen::test {

inline std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace soundgen::test
