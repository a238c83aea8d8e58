/*
 * Hooks an in-memory appender to a named log4cxx logger for as long as a LogCapture object lives.
 * Each event the logger passes on reaches append(), which keeps its level and text in order, and
 * the counts and all() are worked out from those lines at each call. What was logged before
 * construction is not seen.
 */
#pragma once
// Collects the log lines of one logger while a test runs.
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <string>
#include <vector>

class CaptureAppender : public log4cxx::AppenderSkeleton
{
public:
    struct Line
    {
        int level;
        std::string text;
    };
    std::vector<Line> lines;

    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        lines.push_back(Line{event->getLevel()->toInt(), event->getRenderedMessage()});
    }
    void close() override {}
    // append() takes the message text itself, so no layout is needed.
    bool requiresLayout() const override { return false; }
};

class LogCapture
{
public:
    explicit LogCapture(const std::string& loggerName)
        : logger_(log4cxx::Logger::getLogger(loggerName)), appender_(std::make_shared<CaptureAppender>())
    {
        logger_->addAppender(appender_);
    }
    ~LogCapture() { logger_->removeAppender(appender_); }

    int errorCount() const
    {
        int n = 0;
        // Only the exact level counts; a fatal line is not an error here.
        for (const CaptureAppender::Line& l : appender_->lines)
            n += l.level == log4cxx::Level::ERROR_INT;
        return n;
    }
    int warnCount() const
    {
        int n = 0;
        for (const CaptureAppender::Line& l : appender_->lines)
            n += l.level == log4cxx::Level::WARN_INT;
        return n;
    }
    std::string all() const
    {
        std::string text;
        for (const CaptureAppender::Line& l : appender_->lines)
            text += l.text + "\n";
        return text;
    }

private:
    log4cxx::LoggerPtr logger_;
    std::shared_ptr<CaptureAppender> appender_;
};
