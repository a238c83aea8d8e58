/*
 * Gathers log messages in memory so that a test can search them afterwards. LogCapture hooks its
 * appender to the root logger for as long as it lives, and reading and appending share one mutex,
 * since other threads may log meanwhile.
 */
#pragma once
// Collects every log line written while it is attached to the root logger.
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace logictest {

class CapturingAppender : public log4cxx::AppenderSkeleton
{
public:
    void close() override {}
    bool requiresLayout() const override { return false; }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Each line reads "logger - message", with no level or time, whatever layout other
        // appenders use.
        lines_.push_back(event->getLoggerName() + " - " + event->getMessage());
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class LogCapture
{
public:
    LogCapture() : appender_(std::make_shared<CapturingAppender>())
    {
        log4cxx::Logger::getRootLogger()->addAppender(appender_);
    }
    ~LogCapture() { log4cxx::Logger::getRootLogger()->removeAppender(appender_); }
    std::vector<std::string> lines() { return appender_->lines(); }
    bool contains(const std::string& text)
    {
        // lines() hands out a copy, so the search runs without holding the mutex.
        for (const std::string& l : lines())
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::shared_ptr<CapturingAppender> appender_;
};

} // namespace logictest
