/*
 * Hands hero, skin and strategy-chat choices to the hero-pick controller of the logic singleton,
 * one direct call per slot; the strings arrive as std::string already, so no text conversion takes
 * place here.
 */
#include "Controllers/SlotsHeroPickWindow.h"

#include "UILogic.h"

void SlotsHeroPickWindow::on_HeroLabelSelection(std::string heroName, std::string avatarName, int confirm)
{
    SingletonT<UILogic>::getInstance()->heroPickController_.on_HeroLabelSelection(heroName, avatarName, confirm);
}

void SlotsHeroPickWindow::on_SkinSelectionFinished(std::string heroName, std::string avatarName)
{
    SingletonT<UILogic>::getInstance()->heroPickController_.on_SkinSelectionFinished(heroName, avatarName);
}

void SlotsHeroPickWindow::on_StrategyChatSend(std::string text)
{
    SingletonT<UILogic>::getInstance()->heroPickController_.on_StrategyChatSend(text);
}
