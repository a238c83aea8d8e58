#pragma once
// Decides when the front message of the pop-up queue may be shown: one at a time, and never while
// the main window holds the display back (a game runs), while the tutorial is open or while heroes
// are being picked. The confirmation of the shown pop-up moves the queue on.
#include <QObject>

#include "UI/Message/IMessage.h"

class MessageQueue;

// GUI thread.
class MessageDisplayManager : public QObject
{
    Q_OBJECT
public:
    // The program's manager, over the program's queue and the main window's pop-ups.
    static MessageDisplayManager& getInstance();

    // queue: the queue shown; null means the program's queue (nothing to show before LobbyUI::init
    // has made it). targets: where messages show
    // themselves; empty getters mean the main window's pop-ups.
    explicit MessageDisplayManager(MessageQueue* queue = nullptr, const PopupTargets& targets = PopupTargets());
    ~MessageDisplayManager() override;

    void setStopped(bool stopped);
    void setTutorialHold(bool hold);
    bool stopped() const { return stopped_; }
    bool tutorialHold() const { return tutorialHold_; }
    bool displaying() const { return displaying_; }

public slots:
    void display();
    void onReadyToDisplay();
    void onStopDisplaying();
    void displayNextMsg();

private:
    Q_DISABLE_COPY(MessageDisplayManager)

    MessageQueue* queue() const;
    PopupTargets targets() const;
    void connectConfirmations(const PopupTargets& targets);

    bool displaying_ = false;
    bool stopped_ = false;
    bool tutorialHold_ = false;
    MessageQueue* queue_;
    PopupTargets targets_;
};
