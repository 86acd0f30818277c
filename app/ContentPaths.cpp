#include "app/ContentPaths.h"

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool isDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

ContentPaths findContent(const std::string& override) {
    ContentPaths c;
    fs::path exeDir = executableDir();
    fs::path besideExe = exeDir.empty() ? fs::path() : (exeDir / ".." / "content").lexically_normal();
    if (!override.empty())
        c.root = override;
    else if (isDir(besideExe / "scenes") || isDir(besideExe / "art"))
        c.root = besideExe;
    else
        c.root = HB_CONTENT_DIR;

    fs::path builtBeside = exeDir.empty() ? fs::path() : exeDir / "content" / "sounds";
    if (isDir(builtBeside))
        c.sounds = builtBeside;
    else if (isDir(fs::path(HB_BUILD_CONTENT_DIR) / "sounds"))
        c.sounds = fs::path(HB_BUILD_CONTENT_DIR) / "sounds";
    return c;
}

}  // namespace app
