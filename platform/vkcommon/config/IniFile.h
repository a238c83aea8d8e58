#pragma once
// One INI file of the configuration folder, read with boost::property_tree.
// A malformed file logs an ERROR on logger "config" (a missing one a WARN) and leaves the
// defaults in charge.
#include <boost/property_tree/ptree.hpp>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace config {

// A settings file is a few KB; one larger than this (a huge file or one that keeps growing at its
// name) is refused as unreadable instead of read into memory.
const std::size_t kMaxSettingsFileSize = 4u << 20;

// A configuration file's bytes as text, without the byte-order mark a Windows editor puts at its
// start (the INI parser trips over it, and a word list's first word would carry it).
std::string configText(const std::vector<char>& bytes);

// Owned by whichever singleton holds it; not locked (settings are read and written on the GUI
// and logic threads at start-up and from the settings dialog only).
class IniFile
{
public:
    explicit IniFile(const std::string& path = std::string());

    // Reads the file; false (and an empty tree) when it is missing or malformed.
    bool load();
    // Writes the file as it is now with the keys set since the last load or save put over it
    // (another program's changes since then stay), unknown keys included, to a temporary file
    // renamed over the old one, so a crash never leaves a half-written file. With no file, the
    // whole tree is written. Refused (false, an ERROR) while the file exists but the last load, or
    // the read at the save, could not read it.
    bool save();

    const std::string& path() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    bool loaded() const { return loaded_; }

    std::string getString(const std::string& key, const std::string& def) const;
    int getInt(const std::string& key, int def) const;
    // The same for a number used as a time or a size: one outside low..high gives def and an
    // ERROR naming the key, the file, the value and the range (so never for a secret).
    int getInt(const std::string& key, int def, int low, int high) const;
    bool getBool(const std::string& key, bool def) const;
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);

    // The keys of one section, in file order (empty when absent).
    boost::property_tree::ptree section(const std::string& name) const;
    const boost::property_tree::ptree& tree() const { return tree_; }

private:
    enum class ReadStatus
    {
        Read,
        Missing,
        Unreadable,
        TooLarge,
        Malformed // problem says where
    };
    ReadStatus readFile(boost::property_tree::ptree& tree, std::string& problem) const;

    std::string path_;
    boost::property_tree::ptree tree_;
    std::map<std::string, std::string> changed_; // keys set since the last load or save
    bool loaded_ = false;
    bool unusable_ = false;
};

} // namespace config
