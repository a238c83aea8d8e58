/*
 * Collects start-up values from two sources in one process-wide object: init takes the command
 * line, then readConfig fills in from common.ini what the command line left open. The order
 * matters, since init sets the flags that readConfig tests, and a failing init resets the whole
 * object, including values already read from the file. Token, language and chat address come from
 * the command line alone; for them an empty string means "not given".
 */
#include "config/StartParams.h"

#include "config/ConfigDir.h"
#include "config/IniFile.h"

#include <boost/program_options.hpp>
#include <log4cxx/logger.h>

namespace po = boost::program_options;

namespace config {

namespace {

log4cxx::LoggerPtr paramsLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("config");
    return l;
}

// Only the option's name: a mistyped option may carry a token as its value.
std::string optionName(const std::string& arg)
{
    // "--tokn=abc" gives "--tokn"; without a '=' find returns npos and the whole argument is kept.
    return arg.substr(0, arg.find('='));
}

// A language names a translation file beside the program; a path would lead elsewhere.
bool isLanguageCode(const std::string& lang)
{
    // "zh_CN" passes; "../zh" fails at its first dot, and a name of 17 characters fails on length.
    if (lang.empty() || lang.size() > 16)
        return false;
    for (char c : lang) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter && c != '_' && c != '-')
            return false;
    }
    return true;
}

} // namespace

StartParams& StartParams::getInstance()
{
    static StartParams instance;
    return instance;
}

// Assigns a fresh object, so the given-flags and the public startDelay go back to their defaults
// too.
void StartParams::reset()
{
    *this = StartParams();
}

bool StartParams::init(int argc, char** argv)
{
    po::options_description desc("Lobby options");
    desc.add_options()
        ("token", po::value<std::string>(), "game token (skips the launcher sign-in)")
        ("lang", po::value<std::string>(), "UI language, e.g. zh")
        ("tutorial", po::bool_switch(), "start with the tutorial")
        ("console", po::bool_switch(), "open the debug console")
        ("single-instance", po::value<bool>(), "refuse a second lobby (true/false)")
        ("start-delay", po::value<int>(), "seconds to wait before start-up")
        ("chat-address", po::value<std::string>(), "chat server address")
        ("chat-port", po::value<std::string>(), "chat server port");

    po::variables_map vm;
    try {
        po::parsed_options parsed = po::command_line_parser(argc, argv).options(desc).allow_unregistered().run();
        const std::vector<std::string> unknown = po::collect_unrecognized(parsed.options, po::include_positional);
        for (const std::string& arg : unknown) {
            // In "--tokn abc" the value arrives as a separate argument without a dash, so that
            // branch logs no text of it.
            if (!arg.empty() && arg[0] == '-')
                LOG4CXX_ERROR(paramsLogger(), "unknown command-line option " << optionName(arg) << " ignored");
            else
                LOG4CXX_ERROR(paramsLogger(), "unexpected command-line argument ignored");
        }
        // Values are converted to their types here, so "--start-delay=abc" throws and reaches the
        // catch before this call has set a member.
        po::store(parsed, vm);
        po::notify(vm);
    } catch (const std::exception& e) {
        LOG4CXX_ERROR(paramsLogger(), "command line not understood (" << e.what() << "); using defaults");
        reset();
        return false;
    }

    if (vm.count("token"))
        token_ = vm["token"].as<std::string>();
    if (vm.count("lang")) {
        const std::string lang = vm["lang"].as<std::string>();
        // An empty value is accepted without a log line and has the same effect as no --lang,
        // because isStartwLang tests for empty.
        if (lang.empty() || isLanguageCode(lang))
            lang_ = lang;
        else
            LOG4CXX_ERROR(paramsLogger(), "--lang is no language code; ignored");
    }
    // A bool_switch stores false when the switch is absent, so count() would not tell whether it
    // was given; the value is tested instead. The command line can therefore only turn this on.
    if (vm["tutorial"].as<bool>()) {
        showTutorial_ = true;
        tutorialGiven_ = true;
    }
    if (vm["console"].as<bool>()) {
        showConsole_ = true;
        consoleGiven_ = true;
    }
    // This option has no default, so count() is nonzero only when it was given, and an explicit
    // false also wins over the file.
    if (vm.count("single-instance")) {
        singleInstance_ = vm["single-instance"].as<bool>();
        singleGiven_ = true;
    }
    if (vm.count("start-delay")) {
        startDelay = vm["start-delay"].as<int>();
        delayGiven_ = true;
    }
    if (vm.count("chat-address") && vm.count("chat-port")) {
        chatAddress_ = vm["chat-address"].as<std::string>();
        chatPort_ = vm["chat-port"].as<std::string>();
    } else if (vm.count("chat-address") || vm.count("chat-port")) {
        LOG4CXX_ERROR(paramsLogger(), "--chat-address and --chat-port go together; both ignored");
    }
    return true;
}

bool StartParams::readConfig()
{
    IniFile ini(configFile("common.ini"));
    const bool ok = ini.load();
    // The current value is passed as the default, so an absent key changes nothing. With
    // --start-delay=2 and start_delay=5 in the file, delayGiven_ is set and the delay stays 2.
    if (!consoleGiven_)
        showConsole_ = ini.getBool("start.show_console", showConsole_);
    if (!tutorialGiven_)
        showTutorial_ = ini.getBool("start.show_tutorial", showTutorial_);
    if (!singleGiven_)
        singleInstance_ = ini.getBool("start.single_instance", singleInstance_);
    if (!delayGiven_)
        startDelay = ini.getInt("start.start_delay", startDelay);
    return ok;
}

// On false the out argument is left untouched, as in the two methods below.
bool StartParams::isStartwToken(std::string& token) const
{
    if (token_.empty())
        return false;
    token = token_;
    return true;
}

bool StartParams::isStartwLang(std::string& lang) const
{
    if (lang_.empty())
        return false;
    lang = lang_;
    return true;
}

bool StartParams::isStartwChatServerAddrAndPort(std::string& address, std::string& port) const
{
    if (chatAddress_.empty() || chatPort_.empty())
        return false;
    address = chatAddress_;
    port = chatPort_;
    return true;
}

} // namespace config
