/*
 * Runs the lobby on its own Xvfb screen and lets a test watch it in two ways: as pixels cut from
 * that screen, and as records the lobby writes to its log when asked. The constructor sets up
 * screen and environment, start() launches the lobby, and waitForWindow() must succeed before
 * pictures or clicks, since both use the window rectangle it stores. Questions go out as tagged
 * driver steps, and the tagged log lines that come back are parsed into widgets or pictures.
 * Stopping saves the log under the test's name.
 */
#include "ScreenRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "support/XTool.h"

namespace {

// Room around the window, so the crop to it is a real one.
const int kScreenWidth = 1440;
const int kScreenHeight = 900;

// Used in file names, so the slashes of a parameterised test become underscores:
// "Sizes/Road.Opens/0" gives "Sizes_Road.Opens_0".
std::string currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return "e2e";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

// "x,y wxh" into a rectangle.
PixelRect parsePlace(const std::string& at, const std::string& size)
{
    PixelRect r;
    std::sscanf(at.c_str(), "%d,%d", &r.x, &r.y);
    std::sscanf(size.c_str(), "%dx%d", &r.width, &r.height);
    return r;
}

} // namespace

// An empty objectName matches any widget of the class, and the first match wins. The result points
// into the given list, so it must not outlive it.
const SeenWidget* findSeen(const Seen& seen, const std::string& className, const std::string& objectName)
{
    for (const SeenWidget& w : seen)
        if (w.className == className && (objectName.empty() || w.objectName == objectName))
            return &w;
    return nullptr;
}

ScreenRun::ScreenRun(const std::string& netIni)
    : xvfb_(new XvfbSession(kScreenWidth, kScreenHeight)), lobby_(new LobbyRun(netIni, "QorLobbyDriven")),
      testName_(currentTestName())
{
    // A test with several runs keeps each run's log: the second is <test>.2.qorlog.log.
    static std::map<std::string, int> runsOfTest;
    const int nth = ++runsOfTest[testName_];
    logName_ = testName_ + (nth > 1 ? "." + std::to_string(nth) : std::string()) + ".qorlog.log";
    const char* out = std::getenv("LOBBY_E2E_OUTPUT_DIR");
    outputDir_ = out && *out ? out : ".";
    // With an error_code a failure to create the directory does not throw out of the constructor.
    boost::system::error_code ec;
    boost::filesystem::create_directories(outputDir_, ec);
    if (xvfb_->up())
    {
        display_ = xvfb_->displayEnv();
        lobby_->setEnv("QT_QPA_PLATFORM", "xcb");
        // Only the value is passed on: "DISPLAY=:99" becomes ":99". Without a '=', npos + 1 wraps
        // to 0 and the whole string is kept.
        lobby_->setEnv("DISPLAY", display_.substr(display_.find('=') + 1));
    }
}

ScreenRun::~ScreenRun()
{
    // The order matters: stop() reads the log from lobby_, and the lobby goes before the screen it
    // draws on.
    stop();
    lobby_.reset();
    xvfb_.reset();
}

// An empty string means the run can go ahead; otherwise it is the reason it can't.
std::string ScreenRun::unavailable() const
{
    if (!xvfb_->up())
        return xvfb_->why();
    if (xtool::xdotoolPath().empty())
        return "xdotool is not installed (scripts/install-deps test)";
    return std::string();
}

bool ScreenRun::start()
{
    return unavailable().empty() && lobby_->start();
}

bool ScreenRun::waitForWindow(std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        PixelRect found;
        // A smaller window of the process doesn't count, and window_ keeps its old value until one
        // is large enough.
        if (xtool::findWindow(display_, lobby_->pid(), &found) && found.width >= 1280 && found.height >= 730)
        {
            window_ = found;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

ScreenPicture ScreenRun::picture() const
{
    return ScreenPicture::cut(xvfb_->screen(), window_);
}

// Compares pictures taken 250 ms apart and returns the newer once they nearly agree. On timeout
// the last picture comes back even if it was still changing.
ScreenPicture ScreenRun::settledPicture(std::chrono::seconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    ScreenPicture last = picture();
    while (std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ScreenPicture now = picture();
        // The loading animation and blinking cursors change a few hundred pixels at most.
        if (now.ok() && last.ok() && now.differingShare(last) < 0.002)
            return now;
        last = now;
    }
    return last;
}

std::string ScreenRun::save(const ScreenPicture& picture, const std::string& name) const
{
    const std::string path = outputDir_ + "/" + testName_ + "-" + name + ".png";
    return picture.savePng(path) ? path : std::string();
}

// Sends "step tag args" and waits for the lobby to repeat it in a "done" line. The newline in the
// awaited text keeps "look L1" from matching "look L10". A refused step or a 20 second timeout
// gives an empty string, which callers turn into an empty list.
std::string ScreenRun::answer(const std::string& step, const std::string& tag, const std::string& args)
{
    // Only what the lobby wrote since the step went in: a long road's log holds thousands of lines.
    const size_t from = lobby_->logMark();
    const std::string line = step + " " + tag + (args.empty() ? std::string() : " " + args);
    if (!lobby_->drive(line) || !lobby_->waitForLog("LobbyDriver - done " + line + "\n", std::chrono::seconds(20), from))
        return std::string();
    return lobby_->logSince(from);
}

std::vector<std::string> ScreenRun::ask(const std::string& step, const std::string& args, const std::string& kind)
{
    // The counter is shared with look(), so no number is used twice in a run. The space ending the
    // marker keeps Q1 apart from Q10.
    const std::string tag = "Q" + std::to_string(++looks_);
    std::istringstream log(answer(step, tag, args));
    const std::string marker = "LobbyDriver - " + kind + " " + tag + " ";
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
    {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            lines.push_back(line.substr(at + marker.size()));
    }
    return lines;
}

std::vector<ShownPicture> ScreenRun::labelPictures(const std::string& objectName)
{
    std::vector<ShownPicture> shown;
    for (const std::string& line : ask("pictures", objectName, "picture"))
    {
        std::istringstream fields(line);
        std::string name, place, size;
        ShownPicture p;
        // The name is read only to step over it.
        fields >> name >> place >> size >> p.fingerprint;
        p.place = parsePlace(place, size);
        shown.push_back(p);
    }
    return shown;
}

Seen ScreenRun::look()
{
    const std::string tag = "L" + std::to_string(++looks_);
    Seen seen;
    std::istringstream log(answer("look", tag, std::string()));
    const std::string marker = "LobbyDriver - seen " + tag + " ";
    const std::string missingMarker = "LobbyDriver - missing " + tag + " ";
    // Cleared on each look, so missing_ describes the latest one alone.
    missing_.clear();
    std::string line;
    while (std::getline(log, line))
    {
        const size_t gap = line.find(missingMarker);
        if (gap != std::string::npos)
            missing_.push_back(line.substr(gap + missingMarker.size()));
        const size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        std::istringstream fields(line.substr(at + marker.size()));
        SeenWidget w;
        std::string name, place, size;
        std::string format;
        fields >> w.className >> name >> place >> size >> format;
        if (format.compare(0, 7, "format=") == 0)
            w.format = format.substr(7);
        // Drops one quoting character at each end; anything shorter than two characters gives an
        // empty name.
        w.objectName = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
        w.place = parsePlace(place, size);
        // The text comes last and may hold spaces, so it is cut by position, not read as a field.
        // The opening " text='" takes 7 characters and the closing quote one: for " text='Join'"
        // the 12 characters less 8 leave the 4 of "Join".
        const size_t text = line.find(" text='", at);
        if (text != std::string::npos && line.size() >= text + 8)
            w.text = line.substr(text + 7, line.size() - text - 8);
        seen.push_back(w);
    }
    return seen;
}

std::vector<std::string> ScreenRun::picturesNoPackHolds()
{
    // Each is logged once: only the lines since the last call are new.
    const std::string marker = "LobbyDriver - missing picture ";
    std::string lines = lobby_->logSince(picturesReadUpTo_);
    // A line still being written is read whole next time.
    lines.resize(lines.rfind('\n') + 1);
    picturesReadUpTo_ += lines.size();
    std::istringstream log(lines);
    for (std::string line; std::getline(log, line);)
    {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            picturesAsked_.push_back(line.substr(at + marker.size()));
    }
    // The whole list gathered so far, not just the new entries.
    return picturesAsked_;
}

// Looks at least once and returns the last look whether or not the condition held, so the caller
// has to check the result again.
Seen ScreenRun::waitUntilSeen(const std::function<bool(const Seen&)>& condition, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    Seen seen = look();
    while (!condition(seen) && std::chrono::steady_clock::now() < end)
    {
        // Each look writes a line per shown widget to the log: twice a second is enough.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        seen = look();
    }
    return seen;
}

bool ScreenRun::click(int windowX, int windowY) const
{
    // Takes coordinates relative to the window and shifts them to the screen: 10,20 in a window at
    // 80,40 clicks 90,60.
    return xtool::click(display_, window_.x + windowX, window_.y + windowY);
}

bool ScreenRun::type(const std::string& text) const
{
    return xtool::type(display_, text);
}

bool ScreenRun::stop()
{
    const bool ended = lobby_->stop();
    if (!logSaved_)
    {
        // The log is written after the lobby was stopped, so it includes its last lines, and only
        // once, as the destructor calls stop() again.
        logSaved_ = true;
        std::ofstream(outputDir_ + "/" + logName_, std::ios::binary) << lobby_->log();
    }
    return ended;
}
