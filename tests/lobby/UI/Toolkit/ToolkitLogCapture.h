/*
 * Hooks an in-memory appender onto a named logger for the lifetime of a scope object, so a test
 * can count and search what was logged since its construction.
 */
#pragma once
// Collects the lines one logger writes while a test runs, with their levels.
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <string>
#include <vector>

namespace toolkit_test {

class LevelAppender : public log4cxx::AppenderSkeleton
{
public:
    std::vector<std::pair<int, std::string>> lines;
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        lines.emplace_back(event->getLevel()->toInt(), event->getRenderedMessage());
    }
    void close() override {}
    // Messages are stored as rendered, with no layout, so searches see the bare text.
    bool requiresLayout() const override { return false; }
};

class ScopedLogCapture
{
public:
    explicit ScopedLogCapture(const std::string& logger)
        : logger_(log4cxx::Logger::getLogger(logger)), appender_(std::make_shared<LevelAppender>())
    {
        logger_->addAppender(appender_);
    }
    ~ScopedLogCapture() { logger_->removeAppender(appender_); }
    // A copy would share the appender, and whichever object died first would detach it from the
    // logger for both.
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // Matches the level exactly, not as a threshold: one WARN and two ERROR lines give warnings()
    // 1 and errors() 2, while a FATAL line adds to neither.
    int count(int level) const
    {
        int n = 0;
        for (const auto& line : appender_->lines)
            n += line.first == level;
        return n;
    }
    int errors() const { return count(log4cxx::Level::ERROR_INT); }
    int warnings() const { return count(log4cxx::Level::WARN_INT); }
    bool contains(const std::string& text) const
    {
        for (const auto& line : appender_->lines)
            if (line.second.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    log4cxx::LoggerPtr logger_;
    std::shared_ptr<LevelAppender> appender_;
};

} // namespace toolkit_test
