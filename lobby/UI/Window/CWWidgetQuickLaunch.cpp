/*
 * Builds a frame with one child, the home page, fixed at x 248 to 1246 and y 96 to 665, and
 * forwards showHomePage() to it as a visibility request.
 */
#include "UI/Window/CWWidgetQuickLaunch.h"

#include "UI/Window/CWHomePage.h"

CWWidgetQuickLaunch::CWWidgetQuickLaunch(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    setObjectName("WidgetQuickLaunch");
    resize(1274, 700);
    setWindowTitle("Form");
    ui_->homePage = new CWHomePage(this);
    ui_->homePage->setObjectName("homePage");
    ui_->homePage->setGeometry(248, 96, 998, 569);
    QMetaObject::connectSlotsByName(this);
}

CWWidgetQuickLaunch::~CWWidgetQuickLaunch() = default;

void CWWidgetQuickLaunch::showHomePage()
{
    ui_->homePage->setHomePageVisible(true);
}
