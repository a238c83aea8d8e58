#pragma once
// The UI event pump: every millisecond, on the GUI thread, at most one handler that another
// thread posted to the UI dispatcher runs. The tick stops while the dispatcher is empty and starts
// again when a handler is posted, so an idle lobby does not wake a thousand times a second.
#include <QObject>
#include <cstdint>

#include "SingletonT.h"

class QTimer;

// Lives on the GUI thread; made by LobbyUI::init and destroyed by LobbyUI::cleanup.
class EventDelegate : public QObject, public SingletonT<EventDelegate>
{
    Q_OBJECT
public:
    explicit EventDelegate(QObject* parent = nullptr);
    ~EventDelegate() override;

    bool isTicking() const;
    // Ticks so far (each one runs at most one handler).
    std::uint64_t ticks() const { return ticks_; }

public slots:
    void pollOne();

protected:
    bool event(QEvent* event) override;

private:
    QTimer* timer_;
    std::uint64_t ticks_ = 0;
};
