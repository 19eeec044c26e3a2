// The layers of src/: every include of a source file runs down the folders' order that src/README.md gives,
// or stays in its own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/WholeFile.hpp"

namespace {

namespace fs = std::filesystem;

// The folders as src/README.md numbers them, lowest first.
std::vector<std::string> layerOrder() {
    const std::string text = FileText(fs::path(GRIMSOW_SOURCE_DIR) / "README.md");
    // Matches a numbered entry such as "2. `core/`" and captures just "core". The leading \n ties
    // the number to the start of a line, so a folder mentioned in running text is not counted.
    const std::regex entry(R"(\n\d+\. `([a-z]+)/`)");
    std::vector<std::string> order;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        order.push_back((*it)[1]);
    return order;
}

// The position in the order is the layer, 0 being the lowest; -1 means the folder is not listed.
int layerOf(const std::vector<std::string>& order, const std::string& folder) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == folder) return static_cast<int>(i);
    }
    return -1;
}

struct Include {
    std::string from, to;
};

// Every include of a file of src/ that names another file of src/.
std::vector<Include> sourceIncludes() {
    const fs::path root = GRIMSOW_SOURCE_DIR;
    // The raw string needs its own delimiter because the pattern itself contains )" and would end
    // a plain R"( early. Includes in angle brackets do not match.
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".hpp")) continue;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            // Quoted names are looked up from the root, so one that names no file there, such as a
            // library header, is skipped.
            if (std::regex_search(line, m, include) && fs::exists(root / m[1].str()))
                found.push_back({fs::relative(path, root).generic_string(), m[1].str()});
        }
    }
    return found;
}

// Without a slash, find gives npos and the whole name comes back, so a file directly in the root
// has layer -1.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

TEST(Layers, EveryFolderOfSrcHasItsPlaceInTheOrder) {
    const std::vector<std::string> order = layerOrder();
    ASSERT_FALSE(order.empty()) << "src/README.md lists no folders";
    for (const fs::directory_entry& entry : fs::directory_iterator(GRIMSOW_SOURCE_DIR)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_GE(layerOf(order, folder), 0) << folder << " is not in src/README.md's order";
    }
}

TEST(Layers, EveryIncludeRunsDownOrStaysInItsFolder) {
    const std::vector<std::string> order = layerOrder();
    const std::vector<Include> includes = sourceIncludes();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(includes.empty());
    for (const Include& inc : includes) {
        const int from = layerOf(order, folderOf(inc.from));
        const int to = layerOf(order, folderOf(inc.to));
        // From layer 3, an include of layer 1 or 3 passes and one of layer 4 fails.
        EXPECT_LE(to, from) << inc.from << " includes " << inc.to << ", a higher layer";
    }
}

}  // namespace
