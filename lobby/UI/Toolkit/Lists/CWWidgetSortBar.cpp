/*
 * Builds the store's sort bar and turns clicks and the Return key into one clicked signal with an
 * event code. The current key lives in key_, while each sort button carries its own direction in a
 * dynamic property, so a key that is left and picked again still has its old direction. State
 * changes before the signal goes out, and listeners read it back through currentKey, sortOrder,
 * isNotOwnedOnly and searchText. showButtonState derives a button's pictures from this state and
 * has to run after the state changes.
 */
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"

#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

using matchstats::make;

const char* const kDescending = "descending";

QPushButton* makeSortButton(QWidget* parent, const char* name, int x)
{
    QPushButton* button = make<QPushButton>(parent, name, x, 2, 64, 23);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty(kDescending, 0);
    return button;
}

} // namespace

CWWidgetSortBar::CWWidgetSortBar(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    setObjectName("WidgetSortBar");
    resize(1180, 27);
    setStyleSheet("QPushButton {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");

    Form& f = *ui_;
    f.background = make<QWidget>(this, "background", 0, 0, 1180, 27);
    f.notown = make<QCheckBox>(f.background, "notown", 370, 0, 70, 27);
    QFont font("Microsoft YaHei");
    font.setWeight(QFont::Normal);
    f.notown->setFont(font);
    f.notown->setIconSize(QSize(14, 14));
    f.notown->setFocusPolicy(Qt::NoFocus);
    f.notown->setStyleSheet(
        "QCheckBox {color: #886347; font: 13px \"Microsoft YaHei\"; spacing: 5px; padding-top: -2px;}\n"
        "QCheckBox::indicator {width: 14px; height: 14px;}\n"
        "QCheckBox::indicator:unchecked {image: url(:/newLauncher/buttons/shop/uncheck.png);}\n"
        "QCheckBox::indicator:checked {image: url(:/newLauncher/buttons/shop/checked.png);}");
    f.notown->setText(QCoreApplication::translate("WidgetSortBar", "尚未拥有"));
    f.search = make<QWidget>(f.background, "search", 905, 0, 265, 27);
    f.spbtn = make<QPushButton>(f.search, "spbtn", 230, 0, 35, 27);
    f.spbtn->setCursor(Qt::PointingHandCursor);
    f.spbtn->setFocusPolicy(Qt::NoFocus);
    f.spbtn->setStyleSheet("border-image: url(:/newLauncher/images/zoon.png);");
    f.stext = make<QLineEdit>(f.search, "stext", 0, 0, 230, 27);
    f.stext->setFocusPolicy(Qt::StrongFocus);
    f.stext->setMouseTracking(true);
    f.stext->setFrame(false);
    f.stext->setMaxLength(kSearchLength);
    f.stext->setStyleSheet("color: rgb(255, 255, 255);\nbackground-color: rgba(108, 96, 109, 61);");
    f.date = makeSortButton(f.background, "date", 20);
    f.gold = makeSortButton(f.background, "gold", 106);
    f.cash = makeSortButton(f.background, "cash", 192);
    f.alph = makeSortButton(f.background, "alph", 278);
    // Indexed by SortBarKey. The slots must be filled before the loop below, as showButtonState
    // looks the button up here.
    buttons_[SortByDate] = f.date;
    buttons_[SortByGold] = f.gold;
    buttons_[SortByCash] = f.cash;
    buttons_[SortByAlphabet] = f.alph;
    for (int k = 0; k < 4; ++k)
        showButtonState(k, k == key_);

    connect(f.date, SIGNAL(clicked()), this, SLOT(clickDate()));
    connect(f.gold, SIGNAL(clicked()), this, SLOT(clickGold()));
    connect(f.cash, SIGNAL(clicked()), this, SLOT(clickCash()));
    connect(f.alph, SIGNAL(clicked()), this, SLOT(clickAlph()));
    // QCheckBox emits clicked after its check state has changed, and not for setChecked, so
    // listeners read the new state and reset stays silent.
    connect(f.notown, SIGNAL(clicked()), this, SLOT(onOwnership()));
    connect(f.spbtn, SIGNAL(clicked()), this, SLOT(onSearching()));
    connect(f.stext, SIGNAL(returnPressed()), this, SLOT(onSearching()));
}

CWWidgetSortBar::~CWWidgetSortBar() = default;

bool CWWidgetSortBar::descending(const QPushButton* button)
{
    return button->property(kDescending).toInt() != 0;
}

void CWWidgetSortBar::showButtonState(int key, bool current)
{
    QPushButton* button = buttons_[key];
    // The cash button (key 2), current and with its direction flag set, gives state 3 and so the
    // pictures 23.png and 23_hover.png.
    const int state = (current ? 1 : 0) + (descending(button) ? 2 : 0);
    const QString path = QString(":/newLauncher/buttons/shop/sort/%1%2").arg(key).arg(state);
    button->setStyleSheet(QString("QPushButton{border-image: %1;}QPushButton:hover{border-image: %2;}")
                              .arg(styleSheetUrl(path + ".png"), styleSheetUrl(path + "_hover.png")));
}

void CWWidgetSortBar::selectKey(int key)
{
    // Another key takes over with its stored direction; the same key again flips it. On a fresh
    // bar a click on gold gives key 1 with order 1, a second click order 2, and a click on date
    // then leaves gold's flag set for its next turn.
    if (key != key_) {
        const int previous = key_;
        key_ = key;
        showButtonState(previous, false);
    } else {
        QPushButton* button = buttons_[key];
        button->setProperty(kDescending, descending(button) ? 0 : 1);
    }
    showButtonState(key, true);
}

void CWWidgetSortBar::clickDate()
{
    // The key is settled before the signal, so a directly connected slot already reads the new
    // order.
    selectKey(SortByDate);
    emit clicked(SortEventOrder);
}

void CWWidgetSortBar::clickGold()
{
    selectKey(SortByGold);
    emit clicked(SortEventOrder);
}

void CWWidgetSortBar::clickCash()
{
    selectKey(SortByCash);
    emit clicked(SortEventOrder);
}

void CWWidgetSortBar::clickAlph()
{
    selectKey(SortByAlphabet);
    emit clicked(SortEventOrder);
}

void CWWidgetSortBar::onOwnership()
{
    emit clicked(SortEventNotOwned);
}

void CWWidgetSortBar::onSearching()
{
    emit clicked(SortEventSearch);
}

void CWWidgetSortBar::setVisibleParts(int mask)
{
    static const int bits[4] = {SortPartDate, SortPartGold, SortPartCash, SortPartAlphabet};
    // Shown buttons close up to the left in steps of 86: 64 for the button and 22 between. Mask 5
    // puts date at 20 and cash at 106, with gold and alph hidden.
    int x = 20;
    for (int k = 0; k < 4; ++k) {
        const bool shown = (mask & bits[k]) != 0;
        buttons_[k]->setVisible(shown);
        if (shown) {
            buttons_[k]->move(x, 0);
            x += 86;
        }
    }
    ui_->notown->setVisible((mask & SortPartNotOwned) != 0);
    ui_->search->setVisible((mask & SortPartSearch) != 0);
}

void CWWidgetSortBar::reset()
{
    ui_->stext->clear();
    ui_->notown->setChecked(false);
    // The flags and key_ must be back first, because the loop below picks each picture from them.
    for (QPushButton* button : buttons_)
        button->setProperty(kDescending, 0);
    key_ = SortByDate;
    for (int k = 0; k < 4; ++k)
        showButtonState(k, k == key_);
}

int CWWidgetSortBar::sortOrder() const
{
    return descending(buttons_[key_]) ? 2 : 1;
}

bool CWWidgetSortBar::isNotOwnedOnly() const
{
    // isVisibleTo asks only whether the box itself is hidden within its parent, so a ticked box
    // still counts while the whole page is hidden, where isVisible would say no.
    return ui_->notown->isVisibleTo(ui_->notown->parentWidget()) && ui_->notown->isChecked();
}

QString CWWidgetSortBar::searchText() const
{
    return ui_->stext->text();
}

void CWWidgetSortBar::setSearchText(const QString& text)
{
    ui_->stext->setText(text);
}
