#pragma once
// Decides when the front message of the pop-up queue may be shown: never while the main window
// holds the display back (a game runs) or while the tutorial is open. The queue joins with the
// pop-up queue's own work; the holds are already kept here.
#include <QObject>

// GUI thread.
class MessageDisplayManager : public QObject
{
    Q_OBJECT
public:
    static MessageDisplayManager& getInstance();

    void setStopped(bool stopped);
    void setTutorialHold(bool hold);
    bool stopped() const { return stopped_; }
    bool tutorialHold() const { return tutorialHold_; }

public slots:
    void display();
    void onReadyToDisplay();
    void onStopDisplaying();
    void displayNextMsg();

private:
    MessageDisplayManager() = default;
    Q_DISABLE_COPY(MessageDisplayManager)

    bool stopped_ = false;
    bool tutorialHold_ = false;
};
