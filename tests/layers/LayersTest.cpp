// The layers of lobby/: every include of the program against the table beside this file, and the
// reader and resolver that check it, on small trees of their own.

#include "layers/LayerCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;
using layers::LayerTable;

namespace {

// The tests below expect ranks from this table: low 0, mid 1, top 2. "Low/Deep/" lies inside a
// folder of another layer, and "Mid/Odd.h" is a file row that overrules its folder; moving either
// changes the expected results.
const char* const kSmallTable = R"(
# bottom to top
layer  low   lib_low
layer  mid   lib_mid   # comment after a row
layer  top   lib_top
Low/        low
Low/Deep/   mid
Mid/        mid
Mid/Odd.h   top
Top/        top
Front.cpp   top
never  top  low
never  mid  net
never  low  widgets
)";

// "Mid/Odd.cpp" stays in mid because the file row names only the header, and "Front.h" has no row
// at all. "Lowish/a.h" would land in low if folders were matched without their slash.
TEST(LayerTableTest, PlacesFilesByTheirRowOrTheirDeepestFolder) {
  LayerTable t = layers::parseTable(kSmallTable);
  ASSERT_EQ(t.names, (std::vector<std::string>{"low", "mid", "top"}));
  EXPECT_EQ(t.libraries, (std::vector<std::string>{"lib_low", "lib_mid", "lib_top"}));
  struct Case {
    const char* path;
    int layer;
  } cases[] = {
      {"Low/a.h", 0},       {"Low/x/y/a.cpp", 0}, {"Low/Deep/a.h", 1}, {"Low/Deep/z/a.h", 1},
      {"Mid/Odd.h", 2},     {"Mid/Odd.cpp", 1},   {"Front.cpp", 2},    {"Front.h", -1},
      {"Lowish/a.h", -1},   {"New/a.h", -1},      {"a.cpp", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.layerOf(c.path), c.layer) << c.path;
  }
  EXPECT_EQ(t.never.size(), 3u);
  // The including layer is stored by rank, the forbidden one by name.
  EXPECT_TRUE(t.never.count({2, "low"}));
}

// The number after "t.txt:" is part of what is tested. Never rows are checked after the whole text
// is read, yet must still report their own line, 2 in both cases here.
TEST(LayerTableTest, RefusesRowsItCannotRead) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"layer a\n", "t.txt:1: a layer row is"},
      {"layer a l\nlayer a m\n", "t.txt:2: layer named twice"},
      {"A/ a\n", "t.txt:1: no layer a above this row"},
      {"layer a l\nA/ a\nA/ a\n", "t.txt:3: placed twice"},
      {"layer a l\n../x/ a\n", "t.txt:2: paths are relative"},
      {"layer a l\nA/ a extra\n", "t.txt:2: a place row is"},
      {"layer a l\nnever a b\n", "t.txt:2: no layer b"},
      {"layer a l\nnever b net\n", "t.txt:2: no layer b"},
      {"# nothing\n", "t.txt: no layers"},
  };
  for (const auto& c : cases) {
    try {
      layers::parseTable(c.text, "t.txt");
      // Reached only if the parser accepted the text.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(layers::readTable("/nonexistent/layers.txt"), std::runtime_error);
}

TEST(LayerTableTest, ReadsIncludesOutsideComments) {
  auto incs = layers::readIncludes(
      "#include \"a.h\"\n"
      "  #  include <QWidget>  // why\n"
      "// #include \"commented.h\"\n"
      "/* #include \"block.h\"\n"
      "#include \"still-block.h\" */ #include \"after.h\"\n"
      "#define X \"#include\"\n"
      "#includes \"no.h\"\n"
      "#include \"unclosed.h\n"
      "#include\t\"tab.h\"\n");
  ASSERT_EQ(incs.size(), 4u);
  EXPECT_EQ(incs[0].line, 1);
  EXPECT_EQ(incs[0].name, "a.h");
  EXPECT_FALSE(incs[0].angled);
  EXPECT_EQ(incs[1].line, 2);
  EXPECT_EQ(incs[1].name, "QWidget");
  EXPECT_TRUE(incs[1].angled);
  EXPECT_EQ(incs[2].line, 5);
  EXPECT_EQ(incs[2].name, "after.h");
  EXPECT_EQ(incs[3].name, "tab.h");
}

// A small project: lobby/, net/ and a widget module's include folder, under a fresh temp folder.
class LayerTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "layers-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer, and root_ can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    tree_.lobbyDir = (root_ / "lobby").string();
    tree_.netDir = (root_ / "net").string();
    tree_.widgetDirs = {(root_ / "qt" / "QtWidgets").string()};
    // Empty files are enough, since resolve asks only whether a file exists.
    write("qt/QtWidgets/QLabel", "");
    write("net/conn/Url.h", "");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Makes the parent folders first. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before check reads it.
  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }

  fs::path root_;
  layers::SourceTree tree_;
};

TEST_F(LayerTreeTest, ResolvesBesideTheFileThenFromLobbyThenNet) {
  write("lobby/Low/a.h", "");
  write("lobby/Low/Sub/a.h", "");
  write("lobby/Mid/b.h", "");
  // The line number 1 is a filler; resolve does not look at it.
  auto resolve = [&](const char* from, const char* name, bool angled = false) {
    return tree_.resolve(from, {1, name, angled});
  };
  // "a.h" exists in both Low/ and Low/Sub/; the one beside the including file must win.
  auto r = resolve("Low/Sub/x.cpp", "a.h");
  EXPECT_EQ(r.kind, layers::Resolved::Lobby);
  EXPECT_EQ(r.path, "Low/Sub/a.h");
  r = resolve("Low/x.cpp", "Mid/b.h");
  EXPECT_EQ(r.path, "Mid/b.h");
  r = resolve("Mid/x.cpp", "../Low/a.h");
  EXPECT_EQ(r.path, "Low/a.h");
  // The path leads to a real file, but one above lobby/, and net/ is searched only by the name as
  // written, so it counts as neither.
  EXPECT_EQ(resolve("Mid/x.cpp", "../../net/conn/Url.h").kind, layers::Resolved::Outside);
  EXPECT_EQ(resolve("Mid/x.cpp", "conn/Url.h").kind, layers::Resolved::Net);
  // The same name in angle brackets skips lobby/ and net/.
  EXPECT_EQ(resolve("Mid/x.cpp", "conn/Url.h", true).kind, layers::Resolved::Outside);
  EXPECT_EQ(resolve("Mid/x.cpp", "QLabel", true).kind, layers::Resolved::Widgets);
  // Recognised by its first folder alone; the fixture has no file at QtWidgets/QLabel under the
  // widget folder.
  EXPECT_EQ(resolve("Mid/x.cpp", "QtWidgets/QLabel", true).kind, layers::Resolved::Widgets);
  EXPECT_EQ(resolve("Mid/x.cpp", "QString", true).kind, layers::Resolved::Outside);
  EXPECT_EQ(resolve("Mid/x.cpp", "Mid/missing.h").kind, layers::Resolved::Outside);
}

TEST_F(LayerTreeTest, NamesEveryWrongIncludeAndUnplacedFile) {
  write("lobby/Low/a.h", "#include <QLabel>\n");
  write("lobby/Low/a.cpp", "#include \"Low/a.h\"\n\n#include \"Top/t.h\"\n");
  write("lobby/Low/Deep/d.h", "#include \"../a.h\"\n");
  write("lobby/Mid/m.cpp", "#include \"Low/a.h\"\n#include \"conn/Url.h\"\n// #include \"Top/t.h\"\n");
  write("lobby/Top/t.h", "#include \"Mid/m.h\"\n#include \"Low/a.h\"\n#include \"conn/Url.h\"\n");
  write("lobby/Mid/m.h", "");
  write("lobby/Front.cpp", "#include \"Top/t.h\"\n#include \"Nowhere/n.h\"\n");
  write("lobby/Nowhere/n.h", "#include \"Top/t.h\"\n");
  // Legal includes are mixed in: Deep/d.h is in mid and may reach down to low, and top may include
  // net because only mid is barred from it.
  auto report = layers::check(layers::parseTable(kSmallTable), tree_, "lobby/");
  EXPECT_EQ(report.files, 8u);
  // Follows the sorted file list, so a.cpp comes before a.h. Front.cpp's include of Nowhere/n.h is
  // not listed, as its target has no layer to compare.
  EXPECT_EQ(report.wrongIncludes, (std::vector<std::string>{
                                      "lobby/Low/a.cpp:3 includes Top/t.h: low -> top",
                                      "lobby/Low/a.h:1 includes QLabel: low -> widgets",
                                      "lobby/Mid/m.cpp:2 includes conn/Url.h: mid -> net",
                                      "lobby/Top/t.h:2 includes Low/a.h: top -> low",
                                  }));
  // n.h is reported once as a file; its own include of Top/t.h is not judged.
  EXPECT_EQ(report.unplaced,
            (std::vector<std::string>{"lobby/Nowhere/n.h: no row of the layer table places it"}));
}

TEST_F(LayerTreeTest, FindsIncludeCirclesOfUnitsAndTheirLayers) {
  // a.cpp -> b.h, b.cpp -> c.h, c.h -> a.h: one circle of three units over two layers.
  write("lobby/Low/a.h", "");
  write("lobby/Low/a.cpp", "#include \"Low/a.h\"\n#include \"Low/b.h\"\n");
  write("lobby/Low/b.h", "");
  write("lobby/Low/b.cpp", "#include \"Low/b.h\"\n#include \"Mid/c.h\"\n");
  write("lobby/Mid/c.h", "#include \"Low/a.h\"\n");
  // A circle within one layer, and a unit including only itself.
  write("lobby/Top/x.h", "#include \"Top/y.h\"\n");
  write("lobby/Top/y.h", "#include \"Top/x.h\"\n");
  write("lobby/Top/z.cpp", "#include \"Top/z.h\"\n");
  write("lobby/Top/z.h", "");
  const LayerTable table = layers::parseTable(kSmallTable);
  auto report = layers::check(table, tree_, "lobby/");
  // z.cpp and z.h are one unit, so their include gives no third circle.
  ASSERT_EQ(report.circles.size(), 2u);
  EXPECT_EQ(report.circles[0].units, (std::vector<std::string>{"Low/a", "Low/b", "Mid/c"}));
  // Counts the files of the three units: a.h, a.cpp, b.h, b.cpp and c.h.
  EXPECT_EQ(report.circles[0].files, 5u);
  EXPECT_EQ(report.circles[0].layers, (std::set<int>{0, 1}));
  EXPECT_EQ(layers::describe(report.circles[0], table), "3 units (5 files) in low, mid");
  EXPECT_EQ(report.circles[1].units, (std::vector<std::string>{"Top/x", "Top/y"}));
  EXPECT_EQ(layers::describe(report.circles[1], table), "2 units (2 files) in top");
}

// The program itself.
TEST(LobbyLayersTest, EveryIncludeKeepsItsLayer) {
  // This macro and LOBBY_LAYERS_WIDGET_DIRS must be defined as strings when the test is compiled.
  const fs::path project = LOBBY_LAYERS_PROJECT_DIR;
  const LayerTable table = layers::readTable((project / "tests/layers/layers.txt").string());
  layers::SourceTree tree;
  tree.lobbyDir = (project / "lobby").string();
  tree.netDir = (project / "net").string();
  std::string dirs = LOBBY_LAYERS_WIDGET_DIRS;
  // Splits at colons and drops empty pieces: "a::b" gives "a" and "b".
  for (std::size_t start = 0; start < dirs.size();) {
    auto end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) tree.widgetDirs.push_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  // With no widget folders, a bare <QLabel> would resolve as outside, and the never rows on
  // widgets would pass without testing it.
  ASSERT_FALSE(tree.widgetDirs.empty());
  const auto report = layers::check(table, tree, "lobby/");
  // An empty tree would otherwise pass with nothing checked.
  ASSERT_GT(report.files, 0u);

  // ADD_FAILURE does not end the test, so one run lists every finding.
  for (const auto& line : report.wrongIncludes) ADD_FAILURE() << line;
  for (const auto& line : report.unplaced) ADD_FAILURE() << line;
  for (const auto& circle : report.circles) {
    // A circle within one layer is allowed and shows up only in the printed line below, if it is
    // the largest.
    if (circle.layers.size() > 1) {
      std::string units;
      for (const auto& u : circle.units) units += " " + u;
      ADD_FAILURE() << "an include circle spans layers: " << layers::describe(circle, table) << ":" << units;
    }
  }
  if (report.circles.empty()) {
    std::cout << "No include circle in lobby/ (" << report.files << " files)" << std::endl;
  } else {
    // check sorts circles by number of units, so the front one is the largest; the branch above
    // keeps front() off an empty list.
    std::cout << "Largest include circle of lobby/: " << layers::describe(report.circles.front(), table)
              << std::endl;
  }
}

}  // namespace
