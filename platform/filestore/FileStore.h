#pragma once
// Whole-file access for game data, textures and sounds.
// Paths are wide (UTF-32) and are handed to the system as UTF-8.
// Every function may be called from any thread; none keeps state.

#include <cstdint>
#include <string>

// What a whole-file read is for: each kind has a size no real file of it comes near, so a huge
// file (or one that keeps growing) at its name is refused instead of filling the memory.
enum class FileKind
{
    GameData, // the game data tables (XML): up to 64 MiB
    Sound,    // a sound or voice file: up to 256 MiB
    Texture,  // a texture (DDS): up to 256 MiB
};

// The most bytes LoadFile reads for a file of the kind.
std::uint32_t MaxFileSize(FileKind kind);

// Reads the whole file into a new buffer. On success *data holds size bytes followed by
// one extra zero byte (so text parsers can work in place); the caller releases it with
// delete[] or FreeFileBuffer. On failure (missing, not a regular file, unreadable, larger
// than MaxFileSize(kind)) it returns false with *data null and *size 0; a file too large is
// logged as an error naming it.
bool LoadFile(const wchar_t* path, FileKind kind, unsigned char** data, std::uint32_t* size);
bool LoadFile(const wchar_t* path, FileKind kind, char** data, std::uint32_t* size);
inline bool LoadFile(const std::wstring& path, FileKind kind, unsigned char** data, std::uint32_t* size)
{
    return LoadFile(path.c_str(), kind, data, size);
}
inline bool LoadFile(const std::wstring& path, FileKind kind, char** data, std::uint32_t* size)
{
    return LoadFile(path.c_str(), kind, data, size);
}

// Releases a buffer of LoadFile; null is fine.
void FreeFileBuffer(const void* data);

// True when the path names an existing regular file.
bool IsFileExists(const wchar_t* path);
inline bool IsFileExists(const std::wstring& path) { return IsFileExists(path.c_str()); }

// Deletes the file; true when it was removed.
bool RemoveFile(const wchar_t* path);
inline bool RemoveFile(const std::wstring& path) { return RemoveFile(path.c_str()); }
