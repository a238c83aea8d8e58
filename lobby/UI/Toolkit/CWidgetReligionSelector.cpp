/*
 * Fills a combo box with one row per filter choice and turns the chosen row into the religion
 * value listeners filter by. The row number is the only link between the parts: it picks the text,
 * the icon files and, in slIndexChanged, the value from kItems. User clicks and setCurrentIndex
 * take the same path through the combo's own change signal, so choosing the row already shown
 * emits nothing.
 */
#include "UI/Toolkit/CWidgetReligionSelector.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>

namespace {

// Combo items in order: their text and the religion value they filter by (0 all).
struct Item
{
    const char* text;
    int religion;
};
// Row order is display order and differs from the values: row 1 reports 3, row 3 reports 2. The
// length 7 is repeated in the constructor's loop and in slIndexChanged, so all three change
// together.
const Item kItems[7] = {{"全部", 0}, {"北欧", 3}, {"埃及", 4}, {"希腊", 2}, {"奇幻", 6}, {"黄道", 1}, {"圣传", 5}};

const char* const kSheet =
    "QComboBox{border: none; color: #71757e; font: 14px \"Microsoft YaHei\"; background: rgba(0, 0, 0, 90);}\n"
    "QComboBox::drop-down{width: 21px; height: 21px; border: none; background: rgba(0, 0, 0, 90);}\n"
    "QComboBox::down-arrow{image: url(:/newLauncher/images/religion/drop.png);}\n"
    "QAbstractItemView{border: none; outline: none; color: #71757e; font: 14px \"Microsoft YaHei\";"
    " selection-color: #a7aab3; background: rgba(0, 0, 0, 90); selection-background-color: transparent;}";

// `index` is the row, not the religion value: row 1 loads r10.png, r11.png and r12.png although it
// filters by 3.
QIcon itemIcon(int index)
{
    const QString base = QString(":/newLauncher/images/religion/r%1").arg(index);
    QIcon icon;
    icon.addFile(base + "0.png", QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(base + "1.png", QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(base + "2.png", QSize(), QIcon::Selected, QIcon::On);
    return icon;
}

} // namespace

CWidgetReligionSelector::CWidgetReligionSelector(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetReligionSelector");
    resize(97, 21);
    setContextMenuPolicy(Qt::NoContextMenu);
    widget_ = new QWidget(this);
    widget_->setObjectName("widget");
    widget_->setGeometry(0, 0, 97, 21);
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setContextMenuPolicy(Qt::NoContextMenu);
    widget_->setStyleSheet(kSheet);
    religion_ = new QComboBox(widget_);
    religion_->setObjectName("religion");
    religion_->setGeometry(0, 0, 97, 21);
    religion_->setCursor(Qt::PointingHandCursor);
    religion_->setFocusPolicy(Qt::NoFocus);
    religion_->setContextMenuPolicy(Qt::NoContextMenu);
    religion_->setFrame(false);
    religion_->setMaxVisibleItems(10);
    religion_->setIconSize(QSize(22, 20));
    for (int i = 0; i < 7; ++i)
        religion_->addItem(itemIcon(i), QCoreApplication::translate("WidgetReligionSelector", kItems[i].text),
                           QVariant());
    religion_->setCurrentIndex(0);

    // Connected after the rows are in, because adding the first one moves the current index from
    // -1 to 0 and would run the slot.
    connect(religion_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CWidgetReligionSelector::slIndexChanged);
}

CWidgetReligionSelector::~CWidgetReligionSelector() = default;

void CWidgetReligionSelector::setCurrentIndex(int index)
{
    religion_->setCurrentIndex(index);
}

void CWidgetReligionSelector::setBackgroundStyle(int style)
{
    // Set on the combo itself, this overrides only the background colour; the font, arrow and list
    // rules still come from kSheet on the parent.
    if (style == 0)
        religion_->setStyleSheet("QComboBox {background-color: rgba(0, 0, 0, 76);}");
    else if (style == 1)
        religion_->setStyleSheet("QComboBox {background-color: rgba(120, 122, 137, 76);}");
}

void CWidgetReligionSelector::slIndexChanged(int index)
{
    // No item (index -1) has no filter value: nothing is reported.
    if (index < 0 || index >= 7)
        return;
    emit sgIndexChanged(kItems[index].religion);
}
