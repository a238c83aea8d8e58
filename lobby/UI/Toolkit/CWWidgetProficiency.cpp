/*
 * Builds a fixed 138 by 42 panel in the constructor and fills it from a record in setProficiency.
 * The record carries its numbers as text, so each passes through truncated before it reaches the
 * digit label or the bar. Levels below 10 show the points against the level's bounds, while 10 and
 * above switch to a fixed full bar.
 */
#include "UI/Toolkit/CWWidgetProficiency.h"

#include "Products/HeroProfStructure.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

// Read as a floating-point number and truncated toward zero; 0 when it is not a number.
int truncated(const std::string& text)
{
    return static_cast<int>(QString::fromLatin1(text.c_str()).toFloat());
}

} // namespace

CWWidgetProficiency::CWWidgetProficiency(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetProficiency");
    resize(138, 42);
    setWindowTitle(QCoreApplication::translate("WidgetProficiency", "Form"));
    setStyleSheet(QString());

    ui_.container = new QWidget(this);
    ui_.container->setObjectName("container");
    ui_.container->setGeometry(0, 0, 138, 42);
    // The #container selector keeps the picture on this widget; a sheet without a selector would
    // also reach the children.
    ui_.container->setStyleSheet("#container{border-image: url(:/newRes/lobby_ui/userdata/HeroproficiencyLevel_BG.png);"
                                 " background-repeat: no-repeat;}");
    ui_.proficiency = new QWidget(ui_.container);
    ui_.proficiency->setObjectName("proficiency");
    ui_.proficiency->setGeometry(36, 2, 97, 20);
    ui_.proficiency->setStyleSheet("background: transparent; background-repeat: no-repeat;");
    ui_.levelProgress = new QProgressBar(ui_.proficiency);
    ui_.levelProgress->setObjectName("levelProgress");
    ui_.levelProgress->setGeometry(0, 0, 97, 20);
    QFont barFont(QString::fromUtf8("宋体"), 14);
    barFont.setBold(false);
    ui_.levelProgress->setFont(barFont);
    ui_.levelProgress->setValue(100);
    ui_.levelProgress->setAlignment(Qt::AlignCenter);
    // An empty format keeps Qt's default percentage text off the bar until a record arrives.
    ui_.levelProgress->setFormat(QString());
    ui_.levelProgress->setStyleSheet(
        "#levelProgress::chunk{border-image: url(:newRes/lobby_ui/userdata/HeroproficiencyLevel_Progressbar.png);"
        " margin: 1px; border-radius: 2px;}"
        "#levelProgress{border-bottom: 1px solid #404040; border-right: 1px solid #404040;"
        " background: transparent; border-radius: 4px; color: rgb(255, 255, 255);}");
    ui_.level = new QWidget(ui_.container);
    ui_.level->setObjectName("level");
    ui_.level->setGeometry(0, 0, 40, 40);
    ui_.level->setStyleSheet("background: transparent; background-repeat: no-repeat;");
    ui_.plus = new QLabel(ui_.level);
    ui_.plus->setObjectName("plus");
    ui_.plus->setGeometry(20, 8, 16, 16);
    ui_.plus->setStyleSheet("border-image: url(:/newRes/lobby_ui/userdata/num_add11.png);");
    ui_.number = new QLabel(ui_.level);
    ui_.number->setObjectName("number");
    ui_.number->setGeometry(9, 2, 16, 31);
    QFont numberFont(QString::fromUtf8("微软雅黑"), 21);
    numberFont.setBold(true);
    ui_.number->setFont(numberFont);
    ui_.number->setStyleSheet("color: #FFFD7A;");
    ui_.number->setText("1");
}

CWWidgetProficiency::~CWWidgetProficiency() = default;

void CWWidgetProficiency::setProficiency(const HeroProfStructure& record)
{
    show();
    const int level = truncated(record.level);
    const int upper = truncated(record.upperBound);
    const int lower = truncated(record.lowerBound);
    const int points = truncated(record.proficiency);
    // Level 7 shows 7, while 10 and 12 both show 9.
    ui_.number->setText(QString::number(level >= 10 ? 9 : level));
    // The range must come first, because QProgressBar ignores a value outside its current range.
    // With bounds 200 and 500 and 350 points the bar is half full and the text reads 350/500.
    ui_.levelProgress->setRange(lower, upper);
    ui_.levelProgress->setValue(points);
    if (level >= 10) {
        ui_.levelProgress->setFormat("MAX");
        // From level 10 on the record's bounds no longer matter: range 0 to 1 with value 1 fills
        // the bar whatever the points are.
        ui_.levelProgress->setRange(0, 1);
        ui_.levelProgress->setValue(1);
    } else {
        // Plain numbers: no progress-bar placeholder is left in the format.
        ui_.levelProgress->setFormat(QString::number(points) + "/" + QString::number(upper));
    }
    const QString tipSheet = "QToolTip{border: 0px solid;background: rgb(255,255,255);}";
    const QString tip =
        QCoreApplication::translate("CWWidgetProficiency", "Matchmaking against players can increase hero proficiency");
    // Each setStyleSheet here replaces the area's sheet from the constructor. The tip is set on
    // both areas because the labels and the bar have none, and Qt then passes the tool tip request
    // up to their parent.
    for (QWidget* area : {ui_.proficiency, ui_.level}) {
        area->setStyleSheet(tipSheet);
        area->setToolTip(tip);
    }
}
