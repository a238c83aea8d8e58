#pragma once
// The caller location the processes put on the bus signals they emit: the process's source path
// as the logs name it, the line, and the emitting member's qualified name.
#include <string>

#define PROCESS_LOCATION(path, qualifiedName) std::string(path), __LINE__, std::string(qualifiedName)
