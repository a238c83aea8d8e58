/*
 * Builds a fixed tip panel in code and fills it from a hero's proficiency record. The constructor
 * lays out the title, a dividing line, the explanation, the bar and the level label inside one
 * container, with sample values in the level and bar. setProficiency then replaces those values,
 * turning the record's text fields into numbers for the bar, and can be called again for each
 * hero.
 */
#include "UI/Toolkit/CWHeroProficiencyTips.h"

#include "Products/HeroProfStructure.h"
#include "UI/Toolkit/UICommonFun.h"
#include "Utils/DecimalText.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// Shared set-up for the plain labels. The parent owns the label, and the geometry is relative to
// that parent, here the container.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style,
    const QString& text = QString())
{
    QLabel* label = new QLabel(parent);
    label->setObjectName(name);
    labelFormat(label);
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

} // namespace

CWHeroProficiencyTips::CWHeroProficiencyTips()
{
    setObjectName("CWHeroProficiencyTips");
    setWindowTitle("CWHeroProficiencyTips");
    resize(265, 97);

    ui_.container = new QWidget(this);
    ui_.container->setObjectName("container");
    ui_.container->setGeometry(0, 0, 266, 96);
    // The id selector keeps the translucent black on the container itself; a rule without a
    // selector would also reach the labels and the bar inside it.
    ui_.container->setStyleSheet("#container{background-color: rgba(0,0,0,177);}");

    ui_.titile = makeLabel(ui_.container, "titile", QRect(9, 8, 51, 20),
        QString::fromWCharArray(L"font: 75 16px \"微软雅黑\"; color: #98b4c6;"), QString::fromWCharArray(L"熟练度"));
    ui_.divideLine = makeLabel(ui_.container, "divideLine", QRect(10, 52, 237, 1), "background-color: #222526;");
    ui_.content = makeLabel(ui_.container, "content", QRect(9, 59, 240, 31),
        QString::fromWCharArray(L"font: 12px \"微软雅黑\"; color: #748a99; background: transparent;"),
        QString::fromWCharArray(L"使用英雄进行游戏会增加熟练度，获得战斗的胜利会更快提升熟练度"));
    ui_.content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.content->setWordWrap(true);

    ui_.levelProgress = new QProgressBar(ui_.container);
    ui_.levelProgress->setObjectName("levelProgress");
    ui_.levelProgress->setGeometry(55, 32, 188, 12);
    QFont barFont("Arial");
    barFont.setWeight(75);
    ui_.levelProgress->setFont(barFont);
    ui_.levelProgress->setStyleSheet(
        "QProgressBar::chunk{border-image: url(:newLauncher/userData/proficiency_chunk_bg.png);}"
        "QProgressBar{border-image: url(:newLauncher/userData/proficiency_bar_bg.png);"
        "font: bold 12px \"Arial\"; color: #ffffff;}");
    ui_.levelProgress->setAlignment(Qt::AlignCenter);
    ui_.levelProgress->setValue(50);
    // An empty format draws no text on the bar until setProficiency supplies one.
    ui_.levelProgress->setFormat(QString());

    ui_.lbl = makeLabel(ui_.container, "lbl", QRect(10, 30, 21, 16), "font: 14px \"Arial\"; color: #98b4c6;", "LV");
    ui_.lblLevel = makeLabel(
        ui_.container, "lblLevel", QRect(28, 30, 16, 16), "font: bold 14px \"Arial\"; color: #00d0ff;", "10");
    ui_.lblLevel->setAlignment(Qt::AlignCenter);
}

CWHeroProficiencyTips::~CWHeroProficiencyTips() = default;

void CWHeroProficiencyTips::setProficiency(const HeroProfStructure& record)
{
    const int level = asciiToInt(record.level);
    const int upper = asciiToInt(record.upperBound);
    const int proficiency = asciiToInt(record.proficiency);
    ui_.lblLevel->setText(QString::fromStdString(record.level));
    // The range goes in before the value, because QProgressBar ignores a value outside its current
    // range. The chunk shows progress within the level while the text shows totals: with bounds
    // 100 and 300 and a proficiency of 150 the bar is a quarter full and reads "150/300".
    ui_.levelProgress->setRange(asciiToInt(record.lowerBound), upper);
    ui_.levelProgress->setValue(proficiency);
    // From level 10 the bounds no longer matter: a range of 0 to 1 with value 1 gives a full bar
    // for whatever proficiency the record holds.
    if (level >= 10) {
        ui_.levelProgress->setFormat("MAX");
        ui_.levelProgress->setRange(0, 1);
        ui_.levelProgress->setValue(1);
    } else {
        // Plain numbers: no progress-bar placeholder is left in the format.
        ui_.levelProgress->setFormat(QString::number(proficiency) + "/" + QString::number(upper));
    }
}
