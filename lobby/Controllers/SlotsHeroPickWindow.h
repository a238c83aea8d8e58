#pragma once
// Qt side of the hero-pick screen: forwards the page's choices and strategy-chat lines.
#include <QObject>
#include <string>

// GUI thread only; made by LobbyUI.
class SlotsHeroPickWindow : public QObject
{
    Q_OBJECT
public slots:
    void on_HeroLabelSelection(std::string heroName, std::string avatarName, int confirm);
    void on_SkinSelectionFinished(std::string heroName, std::string avatarName);
    void on_StrategyChatSend(std::string text);
};
