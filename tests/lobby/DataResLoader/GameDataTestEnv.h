#pragma once
// The test program's own configuration folder, made before the path configuration is first read:
// every section file and the texture folder point into it, so each test writes what it reads.
#include <string>

namespace gamedatatest {

// The folder (made on the first call, with config/path.ini and config/game.ini).
const std::string& root();
// The path of a section file, as path.ini names it.
std::string sectionFile(const std::string& fileName);
void writeFile(const std::string& path, const std::string& bytes);
void removeFile(const std::string& path);

} // namespace gamedatatest
