#pragma once
// Text services shared by the file writers: narrow conversion, output files, trimming, replacing.
#include "velcore/VelTypes.h"

#include <string>

// The output folder, relative to the working directory.
extern const char* const kExportFolder;

// Wide to the user's default multibyte encoding; empty when any character fails to convert.
std::string NarrowFromWide(const tstring& text);
// Stores the content as kExportFolder + name, creating the folder when missing; the old file is
// replaced whole or not at all. False when it was not written, reported on standard error with
// the file's name; the run goes on.
bool WriteExportFile(const std::string& name, const char* content);
// True when WriteExportFile replaced the file since the last ForgetWrittenExportFiles: a file not
// written by this run still holds the last run's data.
bool ExportFileWrittenThisRun(const std::string& name);
void ForgetWrittenExportFiles();
// Reads kExportFolder + name whole; false (reported on standard error) when it cannot be read.
bool ReadExportFile(const std::string& name, std::string& content);
std::string TrimTabs(const std::string& text);
void ReplaceAll(std::string& text, const std::string& search, const std::string& replacement);
tstring LowerCaseText(const tstring& text);
// The text as a quoted JSON string: quote, backslash and control characters escaped, other bytes kept.
std::string JsonQuoteText(const std::string& text);
// The same escaping without the surrounding quotes.
std::string JsonEscapeText(const std::string& text);
