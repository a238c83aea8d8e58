/*
 * Shows a skill's name and description in a translucent panel whose height follows the text. The
 * constructor fixes positions and widths, setSkill fills the two labels, and fitToContent then
 * sizes the container and the tip from the wrapped description.
 */
#include "UI/Toolkit/CWHeroSkillTips.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

CWHeroSkillTips::CWHeroSkillTips()
{
    setObjectName("CWHeroSkillTips");
    setWindowTitle("CWHeroSkillTips");
    resize(226, 128);
    setStyleSheet("background-color: transparent;");

    ui_.container = new QWidget(this);
    ui_.container->setObjectName("container");
    ui_.container->setGeometry(0, 0, 226, 131);
    ui_.container->setStyleSheet("#container{background-color: rgba(0,0,0,177);}");

    ui_.titile = labelFormat(new QLabel(ui_.container));
    ui_.titile->setObjectName("titile");
    ui_.titile->setGeometry(15, 14, 81, 20);
    ui_.titile->setStyleSheet(QString::fromWCharArray(L"font: 75 14px \"微软雅黑\"; color: #98b4c6;"));

    ui_.divideLine = new QLabel(ui_.container);
    ui_.divideLine->setObjectName("divideLine");
    ui_.divideLine->setGeometry(15, 38, 195, 1);
    ui_.divideLine->setStyleSheet("background-color: #22252c;");

    ui_.content = labelFormat(new QLabel(ui_.container));
    ui_.content->setObjectName("content");
    ui_.content->setGeometry(15, 43, 201, 71);
    ui_.content->setStyleSheet(
        QString::fromWCharArray(L"font: 12px \"微软雅黑\"; color: #748a99; background: transparent;"));
    ui_.content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.content->setWordWrap(true);
    ui_.content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

CWHeroSkillTips::~CWHeroSkillTips() = default;

void CWHeroSkillTips::setSkill(const QString& name, const QString& description)
{
    ui_.titile->setText(name);
    ui_.content->setText(description);
    // Fitted after both texts are set, since the height is measured from the description now in
    // the label.
    fitToContent();
}

// Equal minimum and maximum widths make adjustSize change the height alone. The label starts at y
// 43, so a description 48 pixels high gives 43 + 48 + 5 = 96 for both container and tip.
void CWHeroSkillTips::fitToContent()
{
    ui_.content->setMinimumWidth(201);
    ui_.content->setMaximumWidth(201);
    ui_.content->adjustSize();
    const int height = ui_.content->y() + ui_.content->height() + 5;
    ui_.container->resize(ui_.container->width(), height);
    resize(width(), height);
}
