/*
 * Shows an icon and a number whose look depends on two independent choices, currency and size.
 * setGold and setToken pick the currency, setSizeType the size; all go through restyle, which
 * rebuilds the number's style sheet from the two stored values. The icon has no picture until a
 * currency is set.
 */
#include "UI/Toolkit/CWidgetMoney.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>

namespace {

const char* const kColourRule[] = {"color: #b9916b;", "color: #b4a8bb;"};
const char* const kIconStyle[] = {"image: url(:/newLauncher/buttons/shop/golds.png);",
                                  "image: url(:/newLauncher/buttons/shop/token.png);"};
// Indexed by size, like kFontRule, while the colour and icon tables are indexed by currency.
const int kIconWidth[] = {12, 16};
const char* const kFontRule[] = {"font: bold 12px \"Arial\";", "font: bold 14px \"Arial\";"};

bool known(int type)
{
    return type == 0 || type == 1;
}

} // namespace

CWidgetMoney::CWidgetMoney(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetMoney");
    resize(94, 20);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setContextMenuPolicy(Qt::NoContextMenu);

    ui_.txt = new QLabel(this);
    ui_.txt->setObjectName("txt");
    ui_.txt->setGeometry(12, 0, 38, 20);
    ui_.txt->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.txt->setStyleSheet("font: bold 12px \"Arial\"; color: #ab8663;");
    ui_.txt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui_.txt->setIndent(3);
    ui_.txt->setTextInteractionFlags(Qt::NoTextInteraction);

    ui_.ico = new QWidget(this);
    ui_.ico->setObjectName("ico");
    ui_.ico->setGeometry(0, 0, 12, 20);
    ui_.ico->setContextMenuPolicy(Qt::NoContextMenu);
}

CWidgetMoney::~CWidgetMoney() = default;

void CWidgetMoney::setGold()
{
    moneyType_ = 0;
    restyle();
    ui_.ico->setStyleSheet(kIconStyle[0]);
}

void CWidgetMoney::setToken()
{
    moneyType_ = 1;
    restyle();
    ui_.ico->setStyleSheet(kIconStyle[1]);
}

void CWidgetMoney::setSizeType(int sizeType)
{
    if (!known(sizeType) || sizeType == sizeType_)
        return;
    sizeType_ = sizeType;
    const int w = kIconWidth[sizeType];
    ui_.ico->setGeometry(0, 0, w, height());
    // The number takes what the icon leaves: at width 94, large gives 16 and 78.
    ui_.txt->setGeometry(w, 0, width() - w, height());
    restyle();
}

void CWidgetMoney::setValue(int value)
{
    ui_.txt->setText(QString::number(value));
}

int CWidgetMoney::contentWidth() const
{
    // Applies the style sheet's font first; otherwise the text could be measured in another one.
    ui_.txt->ensurePolished();
    // The 3 is the indent set in the constructor. A text 30 pixels wide needs 12 + 3 + 30 = 45
    // when small.
    return ui_.txt->x() + 3 + ui_.txt->fontMetrics().horizontalAdvance(ui_.txt->text());
}

void CWidgetMoney::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    // The icon's width stays as setSizeType left it; only the height follows the widget.
    ui_.ico->setGeometry(0, 0, ui_.ico->width(), size.height());
    ui_.txt->setGeometry(ui_.ico->width(), 0, size.width() - ui_.ico->width(), size.height());
    QWidget::resizeEvent(event);
}

void CWidgetMoney::restyle()
{
    if (!known(moneyType_) || !known(sizeType_))
        return;
    // setStyleSheet replaces the whole sheet, so font and colour go in together.
    ui_.txt->setStyleSheet(QString::fromLatin1(kFontRule[sizeType_]) + QString::fromLatin1(kColourRule[moneyType_]));
}
