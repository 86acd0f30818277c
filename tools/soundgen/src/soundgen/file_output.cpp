/*
 * Works in three steps, each of which throws on failure: create the parent folder, fill a ".part"
 * file, rename it onto the target.
 */
#include "soundgen/file_output.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace soundgen {

void writeFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw std::runtime_error("cannot create the folder of " + path.string() + ": " +
                                     error.message());
        }
    }
    std::filesystem::path temporary = path;
    // Appended to the whole name, so "a.ogg" and "a.wav" get separate temporaries. Staying in the
    // target's folder lets the rename replace the file without copying.
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // The remove below overwrites `error`, so the reason for the failed rename is saved first.
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot move the new sound into " + path.string() + ": " + reason);
    }
}

}  // namespace soundgen
