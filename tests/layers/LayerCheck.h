#pragma once
// Reads the layer table of lobby/ (tests/layers/layers.txt) and checks the includes of a source tree
// against it: the `layers` test, and the small trees its own tests build.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct LayerTable {
  std::vector<std::string> names;      // bottom to top
  std::vector<std::string> libraries;  // one per layer
  std::map<std::string, int> places;   // "Folder/" or "File.cpp" -> layer
  std::set<std::pair<int, std::string>> never;  // layer, what it may not include (layer, "net", "widgets")
  std::set<int> apart;  // layers whose rows (one folder each) include nothing of one another


  int rank(const std::string& name) const;  // -1: no such layer
  // The layer of a path relative to lobby/: its file row, else its deepest folder row; -1 if none.
  int layerOf(const std::string& path) const;
  // The row that places a path ("Folder/" or "File.cpp"); empty if none.
  std::string rowOf(const std::string& path) const;
};

// Throws std::runtime_error naming the line of a row it cannot read.
LayerTable readTable(const std::string& file);
LayerTable parseTable(const std::string& text, const std::string& name = "layers.txt");

struct IncludeLine {
  int line = 0;
  std::string name;
  bool angled = false;
};
// The #include lines of a source, outside comments.
std::vector<IncludeLine> readIncludes(const std::string& text);

struct Resolved {
  enum Kind { Lobby, Net, Widgets, Outside } kind = Outside;
  std::string path;  // relative to lobby/ when Lobby
};

struct SourceTree {
  std::string lobbyDir;                 // the tree checked
  std::string netDir;                   // net/'s include root
  std::vector<std::string> widgetDirs;  // include folders of Qt's widget modules

  // As the compiler finds a quoted header: beside the including file, then from lobby/, then from net/.
  Resolved resolve(const std::string& fromPath, const IncludeLine& inc) const;
};

struct Circle {
  std::vector<std::string> units;  // paths relative to lobby/ without extension
  std::size_t files = 0;
  std::set<int> layers;
};

struct Report {
  std::vector<std::string> wrongIncludes;  // "lobby/a.cpp:3 includes b.h: screens -> frame"
  std::vector<std::string> unplaced;       // files no row covers
  std::vector<Circle> circles;             // strongly connected units, largest first (more than one unit)
  std::size_t files = 0;
};

// Paths in the messages start with `shownPrefix` ("lobby/").
Report check(const LayerTable& table, const SourceTree& tree, const std::string& shownPrefix);

std::string describe(const Circle& circle, const LayerTable& table);

}  // namespace layers
