#pragma once
// The UI event pump: every millisecond, on the GUI thread, at most one handler that another
// thread posted to the UI dispatcher runs.
#include <QObject>

#include "SingletonT.h"

class QTimer;

// Lives on the GUI thread; made by LobbyUI::init and destroyed by LobbyUI::cleanup.
class EventDelegate : public QObject, public SingletonT<EventDelegate>
{
    Q_OBJECT
public:
    explicit EventDelegate(QObject* parent = nullptr);
    ~EventDelegate() override;

public slots:
    void pollOne();

private:
    QTimer* timer_;
};
