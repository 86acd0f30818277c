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
    // Purely textual, so the folder need not exist: /w/build with ../content gives /w/content.
    return s.exeDir.empty() || rel.empty() ? fs::path() : (s.exeDir / rel).lexically_normal();
}

fs::path firstDir(std::initializer_list<fs::path> candidates) {
    for (const fs::path& p : candidates)
        if (isDir(p)) return p;
    return {};
}

// A folder of the content the build makes (sounds/, rasters/): in a build
// tree the one beside the executable, else the build's it was made in; an
// installed game's, installed with it.
fs::path generated(const ContentSearch& s, const char* name) {
    if (s.buildTree())
        return firstDir(
            {besideExe(s, fs::path("content") / name), s.buildContent.empty() ? fs::path() : s.buildContent / name});
    fs::path installed = besideExe(s, s.installedRel);
    return firstDir({installed.empty() ? fs::path() : installed / name});
}

}  // namespace

// The game run from its build tree (HB_BUILD_TREE_GAME, set for build/housebuild
// only) and the page (its content is packed at one place of its own) know the
// folders the build was made from; the installed game knows only its own place.
ContentSearch ContentSearch::ofThisExecutable() {
#if defined(HB_BUILD_TREE_GAME) || defined(__EMSCRIPTEN__)
    return {executableDir(), {}, HB_CONTENT_DIR, HB_BUILD_CONTENT_DIR};
#else
    return {executableDir(), HB_INSTALLED_CONTENT_REL, {}, {}};
#endif
}

ContentPaths findContent(const std::string& override, const ContentSearch& s) {
    ContentPaths c;
    if (s.buildTree()) {
        fs::path checkout = besideExe(s, "../content");
        c.root = !override.empty() ? fs::path(override) : holdsContent(checkout) ? checkout : s.sourceContent;
    } else {
        c.root = !override.empty() ? fs::path(override) : besideExe(s, s.installedRel);
    }
    c.sounds = generated(s, "sounds");
    c.rasters = generated(s, "rasters");
    return c;
}

ContentPaths findContent(const std::string& override) {
    return findContent(override, ContentSearch::ofThisExecutable());
}

std::string contentMissing(const ContentPaths& found, const ContentSearch& search, bool given) {
    if (given || holdsContent(found.root)) return {};
    if (found.root.empty())
        return "the game's content cannot be found: the folder of the executable is unknown (give --content DIR)";
    std::string where = found.root.string() + ": the game's content (art/, scenes/) is not there; ";
    if (search.buildTree()) return where + "this build reads the checkout it was made from (or give --content DIR)";
    return where +
           "the installed game reads only the content installed with it: install the game again (or give "
           "--content DIR)";
}

}  // namespace app
