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

bool holdsContent(const fs::path& p) { return isDir(p / "scenes") || isDir(p / "art"); }

// A folder relative to the executable's; empty when the executable's folder is unknown.
fs::path besideExe(const ContentSearch& s, const fs::path& rel) {
    return s.exeDir.empty() || rel.empty() ? fs::path() : (s.exeDir / rel).lexically_normal();
}

// A folder of generated content: the build's beside the executable, the
// installed one, or the build's this executable was made in.
fs::path generated(const ContentSearch& s, const fs::path& installed, const char* name) {
    for (const fs::path& dir :
         {besideExe(s, fs::path("content") / name), installed.empty() ? fs::path() : installed / name,
          s.buildContent.empty() ? fs::path() : s.buildContent / name})
        if (isDir(dir)) return dir;
    return {};
}

}  // namespace

ContentSearch ContentSearch::ofThisExecutable() {
    return {executableDir(), HB_INSTALLED_CONTENT_REL, HB_CONTENT_DIR, HB_BUILD_CONTENT_DIR};
}

ContentPaths findContent(const std::string& override, const ContentSearch& s) {
    ContentPaths c;
    fs::path checkout = besideExe(s, "../content");
    fs::path installed = besideExe(s, s.installedRel);
    if (!override.empty())
        c.root = override;
    else if (holdsContent(checkout))
        c.root = checkout;
    else if (holdsContent(installed))
        c.root = installed;
    else
        c.root = s.sourceContent;

    c.sounds = generated(s, installed, "sounds");
    c.rasters = generated(s, installed, "rasters");
    return c;
}

ContentPaths findContent(const std::string& override) {
    return findContent(override, ContentSearch::ofThisExecutable());
}

}  // namespace app
