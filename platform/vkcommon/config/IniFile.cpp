/*
 * Holds one INI file as a property tree and writes back only what was set here, so that another
 * program can share the file. The constructor just stores the path; until load has run, getters
 * return the caller's defaults. Setters change the tree and also note the key in changed_, which
 * save puts over a fresh read of the file. A load that finds a file it cannot use sets unusable_,
 * and save then refuses until a later load clears it.
 */
#include "config/IniFile.h"

#include <boost/property_tree/ini_parser.hpp>
#include <log4cxx/logger.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "ReadFile.h"
#include "ReplaceFile.h"

namespace config {

std::string configText(const std::vector<char>& bytes)
{
    const char mark[] = "\xEF\xBB\xBF";
    // The size is tested first so that std::equal does not read past the end of a shorter file.
    // The array also holds a terminating zero, hence the fixed 3.
    const bool marked = bytes.size() >= 3 && std::equal(mark, mark + 3, bytes.begin());
    return std::string(bytes.begin() + (marked ? 3 : 0), bytes.end());
}

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("config");
    return l;
}

} // namespace

IniFile::IniFile(const std::string& path) : path_(path) {}

IniFile::ReadStatus IniFile::readFile(boost::property_tree::ptree& tree, std::string& problem) const
{
    tree.clear();
    std::vector<char> bytes;
    // Only TooLarge and Malformed fill in problem; for the other results it stays as the caller
    // passed it.
    switch (const ReadResult read = ReadWholeFile(path_, kMaxSettingsFileSize, bytes)) {
    case ReadResult::Read:
        break;
    case ReadResult::Missing:
        return ReadStatus::Missing;
    case ReadResult::Unreadable:
    case ReadResult::NotAFile:
        return ReadStatus::Unreadable;
    case ReadResult::TooLarge:
        problem = ReadProblem(read, kMaxSettingsFileSize);
        return ReadStatus::TooLarge;
    }
    std::istringstream body(configText(bytes));
    try {
        boost::property_tree::ini_parser::read_ini(body, tree);
    } catch (const boost::property_tree::ini_parser_error& e) {
        // The tree is left empty so that no setting of a malformed file takes effect.
        tree.clear();
        problem = "line " + std::to_string(e.line()) + ": " + e.message();
        return ReadStatus::Malformed;
    }
    return ReadStatus::Read;
}

bool IniFile::load()
{
    // State from an earlier load goes first, including keys that were set but not yet saved: those
    // are lost.
    loaded_ = false;
    unusable_ = false;
    changed_.clear();
    std::string problem;
    switch (readFile(tree_, problem)) {
    case ReadStatus::Read:
        loaded_ = true;
        return true;
    // unusable_ stays false here, so a later save may create the file.
    case ReadStatus::Missing:
        // Every file is optional: the built-in defaults stand in for it.
        LOG4CXX_WARN(logger(), "configuration file " << path_ << " cannot be read; using defaults");
        return false;
    case ReadStatus::Unreadable:
        // The tree is empty now although the file has content; the flag keeps save from replacing
        // that content.
        unusable_ = true;
        LOG4CXX_ERROR(logger(), "configuration file " << path_ << " cannot be read; using defaults");
        return false;
    case ReadStatus::TooLarge:
        unusable_ = true;
        LOG4CXX_ERROR(logger(), "configuration file " << path_ << " is " << problem << "; using defaults");
        return false;
    case ReadStatus::Malformed:
        unusable_ = true;
        LOG4CXX_ERROR(logger(), "configuration file " << path_ << " is malformed (" << problem << "); using defaults");
        return false;
    }
    return false;
}

bool IniFile::save()
{
    // Our tree lacks whatever else the file holds (the game client's keys among them).
    if (unusable_) {
        LOG4CXX_ERROR(logger(), "configuration " << path_ << " was not read (malformed or unreadable); not overwritten");
        return false;
    }
    // The game client writes its settings file too: what it changed since our read stays, and
    // only the keys set here since then are put over the file as it is now.
    boost::property_tree::ptree merged;
    std::string problem;
    const ReadStatus now = readFile(merged, problem);
    // Say the file held a=1 and b=1 at load, a was set to 2 here and the other program wrote b=3
    // meanwhile: the result is a=2 and b=3.
    if (now == ReadStatus::Read) {
        for (const auto& change : changed_)
            merged.put(change.first, change.second);
    } else if (now == ReadStatus::Missing) {
        // There is nothing to merge into, and changed_ alone would lose the keys that were loaded
        // but not set here.
        merged = tree_;
    } else {
        LOG4CXX_ERROR(logger(), "configuration " << path_ << " changed since it was read and cannot be read now"
                                                 << (problem.empty() ? "" : " (" + problem + ")")
                                                 << "; not overwritten");
        // changed_ is kept on each failure, so a later save can try the same keys again.
        return false;
    }
    std::ostringstream text;
    try {
        // The text is built in memory first, so a tree that the INI format cannot hold, such as
        // one nested deeper than section and key, fails before the file is touched.
        boost::property_tree::ini_parser::write_ini(text, merged);
    } catch (const boost::property_tree::ini_parser_error& e) {
        LOG4CXX_ERROR(logger(), "configuration " << path_ << " cannot be written: " << e.message());
        return false;
    }
    const ReplaceResult written = ReplaceFileContents(path_, text.str());
    if (written != ReplaceResult::Written) {
        LOG4CXX_ERROR(logger(), "configuration " << path_ << " cannot be written: "
                                                 << (written == ReplaceResult::Failed
                                                         ? std::strerror(errno)
                                                         : "its temporary file was replaced before the rename"));
        return false;
    }
    // Getters now see the other program's changes too. changed_ is emptied only after the write
    // has succeeded, since it lists what the file still lacks.
    tree_.swap(merged);
    changed_.clear();
    return true;
}

std::string IniFile::getString(const std::string& key, const std::string& def) const
{
    // The default stands in for an absent key only: "name=" with nothing behind it gives an empty
    // string.
    return tree_.get<std::string>(key, def);
}

int IniFile::getInt(const std::string& key, int def) const
{
    boost::optional<std::string> text = tree_.get_optional<std::string>(key);
    if (!text)
        return def;
    try {
        size_t used = 0;
        const long value = std::stol(*text, &used, 10);
        // The whole text must be a number: for "15x" stol uses 2 of 3 characters, so the default
        // is returned. The range test matters where long is wider than int. Text without digits
        // makes stol throw and ends at the same default.
        if (used == text->size() && value >= INT32_MIN && value <= INT32_MAX)
            return static_cast<int>(value);
    } catch (const std::exception&) {
    }
    LOG4CXX_ERROR(logger(), "setting " << key << " in " << path_ << " is not a number; using " << def);
    return def;
}

int IniFile::getInt(const std::string& key, int def, int low, int high) const
{
    // An absent key yields def, which then passes the same range test, so def should lie within
    // low..high or each call logs an ERROR.
    const int value = getInt(key, def);
    if (value >= low && value <= high)
        return value;
    LOG4CXX_ERROR(logger(), "setting " << key << " in " << path_ << " is " << value << ", outside " << low << ".."
                                       << high << "; using " << def);
    return def;
}

bool IniFile::getBool(const std::string& key, bool def) const
{
    boost::optional<std::string> text = tree_.get_optional<std::string>(key);
    if (!text)
        return def;
    const std::string& v = *text;
    // The comparison is case-sensitive: "True" is logged and gives the default.
    if (v == "1" || v == "true" || v == "yes" || v == "on")
        return true;
    if (v == "0" || v == "false" || v == "no" || v == "off")
        return false;
    LOG4CXX_ERROR(logger(), "setting " << key << " in " << path_ << " is not a flag; using " << def);
    return def;
}

void IniFile::setString(const std::string& key, const std::string& value)
{
    // A dot in the key separates section and name. Setting the same key twice leaves the last
    // value in both places.
    tree_.put(key, value);
    changed_[key] = value;
}

void IniFile::setInt(const std::string& key, int value)
{
    setString(key, std::to_string(value));
}

void IniFile::setBool(const std::string& key, bool value)
{
    setString(key, value ? "1" : "0");
}

boost::property_tree::ptree IniFile::section(const std::string& name) const
{
    // The result is a copy, so it stays valid when the tree is loaded again or changed.
    boost::optional<const boost::property_tree::ptree&> child = tree_.get_child_optional(name);
    return child ? *child : boost::property_tree::ptree();
}

} // namespace config
