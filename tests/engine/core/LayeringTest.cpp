// The layers only look down: the engine sees neither the platform stand-ins nor
// the game, and the platform layer does not see the game. Read from the sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    std::vector<const char*> mayNotSee;
};

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        {"engine", {"platform", "Scripts", "API", "TqExtension", "Scenes", "app"}},
        {"platform", {"Scripts", "API", "TqExtension", "Scenes", "app"}},
    };
    return layers;
}

bool IsSource(const fs::path& file) {
    const auto ext = file.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// The project folder an include lands in: "platform/ads/X.h" and a relative
// "../../platform/ads/X.h" both land in platform.
std::string TopFolder(const fs::path& root, const fs::path& file, const std::string& include) {
    fs::path target = include;
    if (include.starts_with("."))
        target = (file.parent_path() / include).lexically_normal().lexically_relative(root);
    return target.empty() ? std::string() : target.begin()->string();
}

// "file: included" for every include that reaches a layer above.
std::vector<std::string> Violations(const fs::path& root, int* filesRead = nullptr) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    for (const Layer& layer : Layers()) {
        if (!fs::is_directory(root / layer.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            if (filesRead) ++*filesRead;
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);) {
                if (!std::regex_search(line, match, includeLine)) continue;
                const std::string top = TopFolder(root, entry.path(), match[1]);
                for (const char* above : layer.mayNotSee)
                    if (top == above)
                        found.push_back(entry.path().lexically_relative(root).string() + ": " +
                                        match[1].str());
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(Layering, NoEngineOrPlatformFileIncludesALayerAboveIt) {
    int filesRead = 0;
    EXPECT_EQ(Violations(FT_SOURCE_DIR, &filesRead), std::vector<std::string>{});
    EXPECT_GT(filesRead, 100) << "read from " << FT_SOURCE_DIR;
}

TEST(Layering, FindsEveryWayOfReachingUp) {
    TempDirectory tree;
    const std::pair<const char*, const char*> files[] = {
        {"engine/core/A.cpp", "#include \"platform/ads/AdMediation.h\"\n"},
        {"engine/core/B.h", "  #  include <Scripts/Player/S_PlayerController.h>\n"},
        {"engine/prefs/C.cpp", "#include \"../../Scenes/ServiceSetup.h\"\n"},
        {"engine/ui/D.cpp",
         "#include \"engine/core/Engine.h\"\n#include \"appendix/ok.h\"\n// #include is fine in a "
         "comment\n"},
        {"platform/ads/E.cpp",
         "#include \"engine/core/Engine.h\"\n#include \"API/Ads/Scripts/AdManager.h\"\n"},
        {"platform/os/F.cpp",
         "#include \"platform/os/UrlOpener.h\"\n#include \"app/CommandLine.h\"\n"},
        {"Scripts/G.cpp",
         "#include \"platform/ads/AdMediation.h\"\n#include \"API/Common/StaticClass.h\"\n"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((tree.Path() / name).parent_path());
        tree.Write(name, text);
    }
    EXPECT_EQ(Violations(tree.Path()), (std::vector<std::string>{
                                           "engine/core/A.cpp: platform/ads/AdMediation.h",
                                           "engine/core/B.h: Scripts/Player/S_PlayerController.h",
                                           "engine/prefs/C.cpp: ../../Scenes/ServiceSetup.h",
                                           "platform/ads/E.cpp: API/Ads/Scripts/AdManager.h",
                                           "platform/os/F.cpp: app/CommandLine.h",
                                       }));
}

}  // namespace
