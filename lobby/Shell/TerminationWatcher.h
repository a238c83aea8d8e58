#pragma once
// Turns SIGTERM and SIGINT into a normal close of the lobby window, so a system shutdown or a
// Ctrl+C still runs the whole shutdown sequence instead of killing the lobby mid-way.
#include <QObject>
#include <functional>

class QSocketNotifier;

// Lives on the GUI thread; the signal handler only writes one byte to a pipe.
class TerminationWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TerminationWatcher(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TerminationWatcher() override;

private slots:
    void onReadable();

private:
    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};
