#pragma once
// Start parameters: the command line (init) and the start-up section of common.ini (readConfig).
// A value given on the command line wins over the file.
#include <string>

namespace config {

// Written once on the main thread before any other thread starts; read-only afterwards.
class StartParams
{
public:
    static StartParams& getInstance();

    // Parses the command line. An unknown option logs an ERROR and is skipped; a malformed value
    // logs an ERROR and leaves every command-line value at its default. Never throws.
    bool init(int argc, char** argv);
    // Reads the start-up flags of common.ini; a missing or malformed file keeps the defaults.
    bool readConfig();

    bool isShowConsole() const { return showConsole_; }
    bool isShowTutorial() const { return showTutorial_; }
    bool isSingleInstance() const { return singleInstance_; }
    // Each fills its out arguments and returns true only when the value was given at start.
    bool isStartwToken(std::string& token) const;
    bool isStartwLang(std::string& lang) const;
    bool isStartwChatServerAddrAndPort(std::string& address, std::string& port) const;

    // Back to the state before init (tests).
    void reset();

    // Seconds to wait before start-up goes on; 0 or less means none.
    int startDelay = 0;

private:
    StartParams() = default;

    std::string token_;
    std::string lang_;
    std::string chatAddress_;
    std::string chatPort_;
    bool showConsole_ = false;
    bool showTutorial_ = false;
    bool singleInstance_ = true;
    // Which values came from the command line, so readConfig leaves them alone.
    bool consoleGiven_ = false;
    bool tutorialGiven_ = false;
    bool singleGiven_ = false;
    bool delayGiven_ = false;
};

} // namespace config
