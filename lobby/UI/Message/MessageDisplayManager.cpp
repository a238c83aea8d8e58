#include "UI/Message/MessageDisplayManager.h"

MessageDisplayManager& MessageDisplayManager::getInstance()
{
    static MessageDisplayManager manager;
    return manager;
}

void MessageDisplayManager::setStopped(bool stopped)
{
    stopped_ = stopped;
    display();
}

void MessageDisplayManager::setTutorialHold(bool hold)
{
    tutorialHold_ = hold;
    display();
}

void MessageDisplayManager::onReadyToDisplay()
{
    setStopped(false);
}

void MessageDisplayManager::onStopDisplaying()
{
    setStopped(true);
}

void MessageDisplayManager::display()
{
}

void MessageDisplayManager::displayNextMsg()
{
}
