// The layers of the code point one way: platform, state, rules, ui, screens,
// app, then main.cpp. This test reads every #include under src/ and fails on
// one that points up the layers, on one from the game into a platform backend
// (only main.cpp chooses a backend), on rules reaching the platform for more
// than the random generator, and on includes that close a cycle between the
// subsystem folders of one layer (rules/match <-> rules/competitions, say).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pm {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string from;  // path under src/, e.g. "rules/match/match_engine.cpp"
    std::string to;    // the included file's path under src/
};

const std::vector<std::string> layers = {"platform", "state", "rules", "ui", "screens", "app"};

std::vector<std::string> parts(const std::string& path) {
    std::vector<std::string> out;
    for (const fs::path& p : fs::path(path)) out.push_back(p.string());
    return out;
}

// 0 for platform ... 5 for app, 6 for main.cpp and anything at the top.
int layerOf(const std::string& path) {
    const std::vector<std::string> p = parts(path);
    if (p.size() < 2) return static_cast<int>(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (p[0] == layers[i]) return static_cast<int>(i);
    return static_cast<int>(layers.size());
}

// The subsystem folder of a file in its layer ("rules/match"), or the layer
// itself for a file at the layer's top ("ui").
std::string folderOf(const std::string& path) {
    const std::vector<std::string> p = parts(path);
    if (p.size() <= 2) return p[0];
    return p[0] + "/" + p[1];
}

bool inBackend(const std::string& path) {
    const std::vector<std::string> p = parts(path);
    return p.size() > 2 && p[0] == "platform";
}

// Every fault of the include graph, one line each; empty when it is clean.
std::vector<std::string> faults(const std::vector<Include>& includes) {
    std::vector<std::string> out;
    std::map<std::string, std::set<std::string>> graph;
    std::map<std::pair<std::string, std::string>, std::string> example;
    for (const Include& inc : includes) {
        const int a = layerOf(inc.from), b = layerOf(inc.to);
        if (b > a) out.push_back(inc.from + " includes " + inc.to + ", a layer above it");
        if (inBackend(inc.to) && !inBackend(inc.from) && a < static_cast<int>(layers.size()))
            out.push_back(inc.from + " includes the backend file " + inc.to);
        if (a == 2 && b == 0 && inc.to != "platform/random.h")
            out.push_back(inc.from + " includes " + inc.to + ": rules reach the platform only for the random generator");
        if (a == b && a < static_cast<int>(layers.size())) {
            const std::string fa = folderOf(inc.from), fb = folderOf(inc.to);
            if (fa != fb) {
                graph[fa].insert(fb);
                example.emplace(std::make_pair(fa, fb), inc.from + " -> " + inc.to);
            }
        }
    }
    // Each folder-level cycle, found by walking from every folder and
    // reported once, from its smallest folder name.
    std::set<std::vector<std::string>> cycles;
    for (const auto& [start, next] : graph) {
        std::vector<std::string> path = {start};
        std::set<std::string> onPath = {start};
        std::vector<std::vector<std::string>> stack = {std::vector<std::string>(next.begin(), next.end())};
        while (!stack.empty()) {
            if (stack.back().empty()) {
                stack.pop_back();
                onPath.erase(path.back());
                path.pop_back();
                continue;
            }
            const std::string n = stack.back().back();
            stack.back().pop_back();
            if (n == start) {
                if (*std::min_element(path.begin(), path.end()) == start) cycles.insert(path);
                continue;
            }
            if (onPath.count(n) || n < start) continue;
            path.push_back(n);
            onPath.insert(n);
            const std::set<std::string>& more = graph[n];
            stack.emplace_back(more.begin(), more.end());
        }
    }
    for (const std::vector<std::string>& c : cycles) {
        std::string line = "a cycle of folders:";
        for (std::size_t i = 0; i < c.size(); ++i) {
            const std::string& to = c[(i + 1) % c.size()];
            line += " " + example[{c[i], to}] + ";";
        }
        out.push_back(line);
    }
    return out;
}

// Every quoted include under src/, resolved to a path under src/: from src/
// itself, else from the including file's own folder.
std::vector<Include> readIncludes(const fs::path& src) {
    std::vector<Include> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string from = fs::relative(e.path(), src).generic_string();
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) {
            const std::size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
            const std::size_t open = line.find('"');
            if (open == std::string::npos) continue;
            const std::size_t close = line.find('"', open + 1);
            const std::string name = line.substr(open + 1, close - open - 1);
            std::string to = name;
            if (!fs::exists(src / name) && fs::exists(e.path().parent_path() / name))
                to = fs::relative(e.path().parent_path() / name, src).lexically_normal().generic_string();
            out.push_back({from, to});
        }
    }
    return out;
}

TEST(IncludeLayers, EveryIncludeUnderSrcPointsDownAndClosesNoCycle) {
    const std::vector<Include> includes = readIncludes(fs::path(PITCHMORE_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u) << "the includes under src/ were not found";
    std::string report;
    for (const std::string& f : faults(includes)) report += f + "\n";
    EXPECT_EQ(report, "");
}

// The checker itself, on small made-up trees: each fault it must see, and
// what it must let pass.
TEST(IncludeLayers, TheCheckerSeesEachKindOfFault) {
    struct Case {
        const char* what;
        std::vector<Include> includes;
        std::size_t faults;
    };
    const Case cases[] = {
        {"down the layers", {{"screens/match/match_screen.cpp", "rules/match/match_engine.h"},
                             {"rules/match/match_engine.h", "state/game_state.h"},
                             {"rules/match/match_engine.cpp", "platform/random.h"},
                             {"app/week.cpp", "screens/match/match_screen.h"},
                             {"main.cpp", "platform/terminal/terminal.h"},
                             {"platform/terminal/terminal.cpp", "platform/screen.h"}},
         0},
        {"a rule includes a screen", {{"rules/club/bank.cpp", "screens/club/bank_screen.h"}}, 1},
        {"the state includes the toolkit", {{"state/league_data.h", "ui/game.h"}}, 1},
        {"a screen includes the terminal", {{"screens/main/main_screen.cpp", "platform/terminal/terminal.h"}}, 1},
        {"a rule includes the clock", {{"rules/match/match_engine.cpp", "platform/clock.h"}}, 1},
        {"two folders include each other",
         {{"rules/match/week.cpp", "rules/competitions/cup.h"}, {"rules/competitions/cup.h", "rules/match/quick_results.h"}},
         1},
        {"a cycle of three",
         {{"rules/a/x.h", "rules/b/y.h"}, {"rules/b/y.h", "rules/c/z.h"}, {"rules/c/z.h", "rules/a/w.h"}},
         1},
        {"one direction between folders", {{"rules/a/x.h", "rules/b/y.h"}, {"rules/a/w.h", "rules/b/v.h"}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(faults(c.includes).size(), c.faults) << c.what;
}

}  // namespace
}  // namespace pm
