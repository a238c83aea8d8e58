#pragma once
// Every log record of the process while a test runs, with its logger, level and location.
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/spi/loggerrepository.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class ProcessorLogCapture
{
public:
    struct Record
    {
        std::string logger;
        int level;
        std::string message;
        std::string file;
        std::string method;
    };

    ProcessorLogCapture() : appender_(std::make_shared<Appender>())
    {
        log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
        previous_ = root->getLevel();
        root->setLevel(log4cxx::Level::getDebug());
        root->addAppender(appender_);
    }
    ~ProcessorLogCapture()
    {
        for (auto it = levelsBefore_.rbegin(); it != levelsBefore_.rend(); ++it)
            it->first->setLevel(it->second);
        if (thresholdBefore_)
            log4cxx::LogManager::getLoggerRepository()->setThreshold(thresholdBefore_);
        log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
        root->removeAppender(appender_);
        root->setLevel(previous_);
    }

    // A logger's level while the capture lasts, as a log configuration may set it (null: its
    // parent's); put back when the capture ends, however the test ends.
    void setLevel(const log4cxx::LoggerPtr& logger, const log4cxx::LevelPtr& level)
    {
        levelsBefore_.emplace_back(logger, logger->getLevel());
        logger->setLevel(level);
    }
    // One logger off while the capture lasts; every other logger still reaches the capture.
    void turnOff(const std::string& name) { setLevel(log4cxx::Logger::getLogger(name), log4cxx::Level::getOff()); }
    // The repository's threshold while the capture lasts.
    void setThreshold(const log4cxx::LevelPtr& level)
    {
        const log4cxx::spi::LoggerRepositoryPtr repository = log4cxx::LogManager::getLoggerRepository();
        if (!thresholdBefore_)
            thresholdBefore_ = repository->getThreshold();
        repository->setThreshold(level);
    }

    std::vector<Record> records() const
    {
        std::lock_guard<std::mutex> lock(appender_->mutex);
        return appender_->records;
    }
    // Records of one logger, in order.
    std::vector<Record> of(const std::string& logger) const
    {
        std::vector<Record> out;
        for (const Record& r : records())
            if (r.logger == logger)
                out.push_back(r);
        return out;
    }
    std::string allText() const
    {
        std::string text;
        for (const Record& r : records())
            text += r.logger + " " + r.message + "\n";
        return text;
    }

private:
    struct Appender : log4cxx::AppenderSkeleton
    {
        std::mutex mutex;
        std::vector<Record> records;
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            const log4cxx::spi::LocationInfo& where = event->getLocationInformation();
            records.push_back(Record{event->getLoggerName(), event->getLevel()->toInt(), event->getRenderedMessage(),
                                     where.getFileName(), where.getMethodName()});
        }
        void close() override {}
        bool requiresLayout() const override { return false; }
    };

    std::shared_ptr<Appender> appender_;
    log4cxx::LevelPtr previous_;
    std::vector<std::pair<log4cxx::LoggerPtr, log4cxx::LevelPtr>> levelsBefore_;
    log4cxx::LevelPtr thresholdBefore_;
};
