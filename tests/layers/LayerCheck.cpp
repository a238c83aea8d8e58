/*
 * Turns the text of a layer table into a LayerTable and judges the includes of a source tree by
 * it. A layer is an index into names, bottom first, so comparing two ints compares heights.
 * parseTable throws at the first row it cannot accept, while check collects its findings in a
 * Report. For that, check lists and places the files, then reads their includes, resolves them and
 * tests the layers at both ends. Includes between scanned files also become edges between units,
 * from which the circles are found.
 */
#include "layers/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace layers {

// The position is the height: with low, mid, top, "top" gives 2. parseTable uses the -1 both to
// refuse unknown names and to spot a layer named twice.
int LayerTable::rank(const std::string& name) const {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int LayerTable::layerOf(const std::string& path) const {
  const std::string row = rowOf(path);
  return row.empty() ? -1 : places.at(row);
}

// A file row beats any folder row. The result is a key of places, which is why layerOf can use
// at() without a second check.
std::string LayerTable::rowOf(const std::string& path) const {
  auto file = places.find(path);
  if (file != places.end() && file->first.back() != '/') {
    return file->first;
  }
  // The deepest folder row above the file.
  for (std::string::size_type slash = path.rfind('/'); slash != std::string::npos;
       slash = slash == 0 ? std::string::npos : path.rfind('/', slash - 1)) {
    // The slash stays in the key, so "Lowish/a.h" cannot match "Low/". "Low/Deep/z/a.h" tries
    // "Low/Deep/z/", then "Low/Deep/", and stops before "Low/". The loop ends at slash 0 because
    // slash - 1 would wrap round and start the search from the end again.
    auto dir = places.find(path.substr(0, slash + 1));
    if (dir != places.end()) {
      return dir->first;
    }
  }
  return std::string();
}

// Place and apart rows look their layer up at once, so its layer row must stand above them. Never
// rows may name layers that come later.
LayerTable parseTable(const std::string& text, const std::string& name) {
  LayerTable table;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + why + ": " + raw);
  };
  // Kept with their line numbers until all layers are known.
  std::vector<std::pair<int, std::vector<std::string>>> nevers;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) {
      w.push_back(word);
    }
    if (w.empty()) {
      continue;
    }
    if (w[0] == "layer") {
      // fail throws, so the lines after a size check may index w freely.
      if (w.size() != 3) fail("a layer row is: layer <name> <library>");
      if (table.rank(w[1]) >= 0) fail("layer named twice");
      table.names.push_back(w[1]);
      table.libraries.push_back(w[2]);
    } else if (w[0] == "never") {
      if (w.size() != 3) fail("a never row is: never <layer> <layer|net|widgets>");
      nevers.push_back({lineNo, w});
    } else if (w[0] == "apart") {
      if (w.size() != 2) fail("an apart row is: apart <layer>");
      const int layer = table.rank(w[1]);
      if (layer < 0) fail("no layer " + w[1] + " above this row");
      table.apart.insert(layer);
    } else {
      if (w.size() != 2) fail("a place row is: <folder/ or file> <layer>");
      int layer = table.rank(w[1]);
      if (layer < 0) fail("no layer " + w[1] + " above this row");
      if (w[0].front() == '/' || w[0].find("..") != std::string::npos) fail("paths are relative to lobby/");
      // emplace leaves an existing row alone and reports false, so a path cannot silently move to
      // another layer.
      if (!table.places.emplace(w[0], layer).second) fail("placed twice");
    }
  }
  for (auto& [at, w] : nevers) {
    lineNo = at;
    int from = table.rank(w[1]);
    if (from < 0) fail("no layer " + w[1]);
    // "net" and "widgets" have no rank, which is why the target is stored as a name and not as an
    // index.
    if (w[2] != "net" && w[2] != "widgets" && table.rank(w[2]) < 0) fail("no layer " + w[2]);
    table.never.emplace(from, w[2]);
  }
  if (table.names.empty()) {
    throw std::runtime_error(name + ": no layers");
  }
  return table;
}

LayerTable readTable(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    throw std::runtime_error("cannot read the layer table " + file);
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseTable(text.str(), file);
}

// Works line by line and evaluates no conditions: an include under an #if counts whether or not
// the condition holds. inComment outlives the line, so a block comment can span several.
std::vector<IncludeLine> readIncludes(const std::string& text) {
  std::vector<IncludeLine> out;
  std::istringstream in(text);
  std::string line;
  bool inComment = false;
  for (int n = 1; std::getline(in, line); ++n) {
    // Drop comments, keeping what lies outside them.
    std::string code;
    for (std::size_t i = 0; i < line.size();) {
      if (inComment) {
        auto end = line.find("*/", i);
        if (end == std::string::npos) break;
        inComment = false;
        i = end + 2;
      } else if (line.compare(i, 2, "/*") == 0) {
        inComment = true;
        i += 2;
      } else if (line.compare(i, 2, "//") == 0) {
        break;
      } else {
        code += line[i++];
      }
    }
    std::size_t i = code.find_first_not_of(" \t");
    if (i == std::string::npos || code[i] != '#') continue;
    i = code.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || code.compare(i, 7, "include") != 0) continue;
    i = code.find_first_not_of(" \t", i + 7);
    // Also turns away "#includes", where an 's' follows the seven letters compared above.
    if (i == std::string::npos || (code[i] != '"' && code[i] != '<')) continue;
    char close = code[i] == '"' ? '"' : '>';
    auto end = code.find(close, i + 1);
    if (end == std::string::npos) continue;
    // For #include "a.h" the quotes are at 9 and 13, so three characters are taken from 10.
    out.push_back({n, code.substr(i + 1, end - i - 1), close == '>'});
  }
  return out;
}

namespace {

// The error_code overload gives false for a path that cannot be examined, where the other one
// would throw.
bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Works on the text of the paths alone: lobby/Mid/../Low/a.h becomes "Low/a.h", the form the
// table's rows use, with forward slashes on every platform.
std::string relativeTo(const fs::path& p, const fs::path& root) {
  return p.lexically_normal().lexically_relative(root.lexically_normal()).generic_string();
}

bool inside(const std::string& rel) {
  return !rel.empty() && rel != "." && rel.compare(0, 2, "..") != 0;
}

}  // namespace

Resolved SourceTree::resolve(const std::string& fromPath, const IncludeLine& inc) const {
  const fs::path lobby(lobbyDir);
  // A file that exists but lies above lobby/, reached by "../..", is no lobby hit.
  auto lobbyHit = [&](const fs::path& candidate) -> Resolved {
    std::string rel = relativeTo(candidate, lobby);
    if (isFile(candidate) && inside(rel)) return {Resolved::Lobby, rel};
    return {Resolved::Outside, {}};
  };
  if (!inc.angled) {
    Resolved r = lobbyHit(lobby / fs::path(fromPath).parent_path() / inc.name);
    if (r.kind == Resolved::Lobby) return r;
    r = lobbyHit(lobby / inc.name);
    if (r.kind == Resolved::Lobby) return r;
    if (!netDir.empty() && isFile(fs::path(netDir) / inc.name)) return {Resolved::Net, {}};
  }
  // A name without a slash is kept whole here. Quoted includes found nowhere above come through
  // these widget tests too.
  const std::string first = inc.name.substr(0, inc.name.find('/'));
  if (first == "QtWidgets" || first == "QtWebKitWidgets") return {Resolved::Widgets, {}};
  for (const auto& dir : widgetDirs) {
    if (inc.name.find('/') == std::string::npos && isFile(fs::path(dir) / inc.name)) return {Resolved::Widgets, {}};
  }
  return {Resolved::Outside, {}};
}

namespace {

// Header and source share a unit: "Low/a.h" and "Low/a.cpp" both give "Low/a".
std::string unitOf(const std::string& path) {
  auto dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}

// Strongly connected components (Tarjan), iterative so a long chain cannot overflow the stack.
std::vector<std::vector<int>> components(const std::vector<std::set<int>>& edges) {
  const int n = static_cast<int>(edges.size());
  // index is the order of the first visit, -1 before it; low is the smallest index found so far
  // that v can get back to.
  std::vector<int> index(n, -1), low(n, 0);
  std::vector<bool> onStack(n, false);
  std::vector<int> stack;
  std::vector<std::vector<int>> out;
  int next = 0;
  for (int root = 0; root < n; ++root) {
    if (index[root] >= 0) continue;
    // Each entry holds a vertex and its next edge to follow, in place of a recursive call.
    std::vector<std::pair<int, std::set<int>::const_iterator>> work{{root, edges[root].begin()}};
    index[root] = low[root] = next++;
    stack.push_back(root);
    onStack[root] = true;
    while (!work.empty()) {
      auto& [v, it] = work.back();
      if (it != edges[v].end()) {
        // Advanced before the push below, which may move work's storage and leave v and it
        // dangling; nothing touches them after it.
        int w = *it++;
        if (index[w] < 0) {
          index[w] = low[w] = next++;
          stack.push_back(w);
          onStack[w] = true;
          work.push_back({w, edges[w].begin()});
        } else if (onStack[w]) {
          // A visited vertex that has left the stack belongs to a finished component and must not
          // lower low.
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // v was the first of its component to be visited, so the component is v and all above it on
      // the stack.
      if (low[v] == index[v]) {
        std::vector<int> comp;
        int w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          comp.push_back(w);
        } while (w != v);
        out.push_back(std::move(comp));
      }
      // Copied because v refers into the entry that pop_back destroys.
      int done = v;
      work.pop_back();
      if (!work.empty()) {
        int parent = work.back().first;
        low[parent] = std::min(low[parent], low[done]);
      }
    }
  }
  return out;
}

}  // namespace

Report check(const LayerTable& table, const SourceTree& tree, const std::string& shownPrefix) {
  Report report;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(tree.lobbyDir)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
      files.push_back(relativeTo(entry.path(), tree.lobbyDir));
    }
  }
  // Directory iteration has no fixed order; sorting keeps the messages the same from run to run.
  std::sort(files.begin(), files.end());
  report.files = files.size();

  std::map<std::string, int> unitIds;
  std::vector<std::string> unitNames;
  std::vector<std::size_t> unitFiles;
  std::map<std::string, int> fileLayer;
  auto unitId = [&](const std::string& path) {
    auto [it, added] = unitIds.emplace(unitOf(path), static_cast<int>(unitNames.size()));
    if (added) {
      unitNames.push_back(it->first);
      unitFiles.push_back(0);
    }
    return it->second;
  };
  for (const auto& f : files) {
    ++unitFiles[unitId(f)];
    int layer = table.layerOf(f);
    fileLayer[f] = layer;
    if (layer < 0) {
      report.unplaced.push_back(shownPrefix + f + ": no row of the layer table places it");
    }
  }

  // Sized only now, when the loop above has given every unit its id.
  std::vector<std::set<int>> edges(unitNames.size());
  for (const auto& f : files) {
    std::ifstream in(fs::path(tree.lobbyDir) / f);
    std::stringstream text;
    text << in.rdbuf();
    const int from = fileLayer[f];
    for (const auto& inc : readIncludes(text.str())) {
      Resolved r = tree.resolve(f, inc);
      std::string to;
      bool wrong = false;
      if (r.kind == Resolved::Lobby) {
        // Only scanned files have a unit. For another lobby file, such as one with a different
        // extension, unitIds[] would invent an entry with id 0.
        if (fileLayer.count(r.path)) {
          const int a = unitIds[unitOf(f)], b = unitIds[unitOf(r.path)];
          // A source including its own header is no edge, so a unit alone never forms a circle.
          if (a != b) edges[a].insert(b);
        }
        const int layer = table.layerOf(r.path);
        if (from < 0 || layer < 0) continue;  // reported as unplaced
        to = table.names[layer];
        // Upward is always wrong; downward or level only when a never row says so.
        wrong = layer > from || table.never.count({from, to});
        // In an apart layer, a file may include only what its own row places.
        if (!wrong && layer == from && table.apart.count(from)) {
          const std::string a = table.rowOf(f), b = table.rowOf(r.path);
          if (a != b) {
            wrong = true;
            to += " (" + b + " from " + a + ")";
          }
        }
      } else if (r.kind == Resolved::Net || r.kind == Resolved::Widgets) {
        to = r.kind == Resolved::Net ? "net" : "widgets";
        // The message below indexes names with from, so an unplaced file must not get there.
        wrong = from >= 0 && table.never.count({from, to});
      }
      if (wrong) {
        report.wrongIncludes.push_back(shownPrefix + f + ":" + std::to_string(inc.line) + " includes " + inc.name +
                                       ": " + table.names[from] + " -> " + to);
      }
    }
  }

  for (auto& comp : components(edges)) {
    if (comp.size() < 2) continue;
    Circle c;
    for (int u : comp) {
      c.units.push_back(unitNames[u]);
      c.files += unitFiles[u];
    }
    // The binary search below needs this order.
    std::sort(c.units.begin(), c.units.end());
    for (const auto& f : files) {
      if (std::binary_search(c.units.begin(), c.units.end(), unitOf(f)) && fileLayer[f] >= 0) {
        // Layers are taken per file, as a file row can put a unit's header and source in different
        // layers.
        c.layers.insert(fileLayer[f]);
      }
    }
    report.circles.push_back(std::move(c));
  }
  std::stable_sort(report.circles.begin(), report.circles.end(),
                   [](const Circle& a, const Circle& b) { return a.units.size() > b.units.size(); });
  return report;
}

std::string describe(const Circle& circle, const LayerTable& table) {
  std::string layerNames;
  // The set runs in rank order, so the names come out bottom to top.
  for (int l : circle.layers) {
    layerNames += (layerNames.empty() ? "" : ", ") + table.names[l];
  }
  return std::to_string(circle.units.size()) + " units (" + std::to_string(circle.files) + " files) in " +
         (layerNames.empty() ? std::string("no layer") : layerNames);
}

}  // namespace layers
