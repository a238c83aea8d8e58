#include "UI/Profile/WidgetGameSettings.h"

WidgetGameSettings::WidgetGameSettings(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName("WidgetGameSettings");
}

void WidgetGameSettings::showSettings()
{
    reloadNeeded_ = false;
    show();
    raise();
}

void WidgetGameSettings::setReloadNeeded()
{
    reloadNeeded_ = true;
}
