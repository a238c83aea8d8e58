/*
 * Composes a player's badge from a nickname label, a box with the medal and praise icons, and a
 * membership row. setIdentifierInfo fills all of them from one record, while the single setters
 * change one part. The icon box follows the nickname's width, so text changes go through
 * layoutIcons, and the membership row is placed after that because it may sit beside the box.
 * flags_ carries the hidden state of the medal from one record to the next.
 */
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"

#include "UI/Toolkit/Badges/CWWidgetPraisedIcon.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/StyleSheetOnce.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

namespace {

// Scaled contents stretch any picture to the label's geometry, so medal and praise pictures need
// not share a size.
void makeIconLabel(QLabel* label, const char* name, QRect geometry)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->setIndent(0);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
}

} // namespace

CWWidgetUserIdentifier::CWWidgetUserIdentifier(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetUserIdentifier");
    resize(310, 44);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");
    ui_.nickname = new QClickableLabel2(this);
    ui_.nickname->setTextFormat(Qt::PlainText); // a player's nickname, never markup
    ui_.nickname->setObjectName("nickname");
    ui_.nickname->setGeometry(0, 0, 115, 24);
    ui_.nickname->setCursor(Qt::PointingHandCursor);
    ui_.nickname->setStyleSheet("color: white;font: 14px \"Microsoft YaHei\";");
    ui_.nickname->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui_.nickname->setIndent(0);
    ui_.nickname->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.zu = new CWWidgetZuIdentifier(this);
    ui_.zu->setObjectName("zu");
    ui_.zu->setGeometry(0, 24, 155, 20);
    ui_.icons = new QWidget(this);
    ui_.icons->setObjectName("icons");
    ui_.icons->setGeometry(115, 0, 40, 24);
    ui_.icons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui_.rank = new QLabel(ui_.icons);
    makeIconLabel(ui_.rank, "rank", QRect(0, 2, 21, 21));
    ui_.liked = new CWWidgetPraisedIcon(ui_.icons);
    makeIconLabel(ui_.liked, "liked", QRect(21, 2, 21, 21));
    connect(ui_.nickname, SIGNAL(clicked()), this, SLOT(clickNickname()));
}

CWWidgetUserIdentifier::~CWWidgetUserIdentifier() = default;

void CWWidgetUserIdentifier::clickNickname()
{
    emit clicked();
}

void CWWidgetUserIdentifier::setIdentifierInfo(const UserIdentifierInfo& info, bool showNickname, bool showZu,
                                               bool zuBesideName)
{
    // Undoes clear(), which hides the whole box and with it both icons.
    ui_.icons->show();
    setMedalLevel(info.medalLevel);
    ui_.liked->setPraiseCount(info.praiseCount);
    ui_.nickname->setText(showNickname && info.nickname ? QString::fromUtf8(info.nickname) : QString());
    ui_.nickname->show();
    // Needs the new nickname text, and has to run before the box's geometry is read below to place
    // the membership row.
    layoutIcons();
    if (showZu)
        ui_.zu->updateIcons(info.zuIdentifier, info.flag0);
    else
        ui_.zu->setIdentifier(nullptr, false);
    ui_.zu->show();
    if (zuBesideName) {
        const QRect icons = ui_.icons->geometry();
        // QRect::right() is x + width - 1: a box 40 wide at x 70 ends at 109, so the row starts at
        // 115.
        ui_.zu->move(icons.right() + 6, 2);
    } else {
        ui_.zu->move(0, 24);
    }
}

void CWWidgetUserIdentifier::setNickname(const std::string& text)
{
    ui_.nickname->setText(QString::fromUtf8(text.c_str()));
    ui_.nickname->show();
    layoutIcons();
}

// Reads the label back, so it is empty after clear() and after a record set without showNickname.
std::string CWWidgetUserIdentifier::nickname() const
{
    return ui_.nickname->text().toUtf8().toStdString();
}

void CWWidgetUserIdentifier::setNicknameStyleSheet(const QString& sheet)
{
    setStyleSheetOnce(ui_.nickname, sheet);
    layoutIcons();
}

// A null sheet counts as an empty one and removes the label's own style.
void CWWidgetUserIdentifier::setNicknameStyle(const char* sheet)
{
    ui_.nickname->setStyleSheet(QString::fromUtf8(sheet ? sheet : ""));
}

void CWWidgetUserIdentifier::setNicknameCursor(Qt::CursorShape shape)
{
    ui_.nickname->setCursor(shape);
}

void CWWidgetUserIdentifier::setMedalLevel(int level)
{
    // While the medal is hidden the level is not stored; the label keeps the picture it had.
    if (flags_ & kMedalHidden) {
        ui_.rank->hide();
        return;
    }
    setRankMedal(level, ui_.rank);
    ui_.rank->show();
}

void CWWidgetUserIdentifier::setMedalHidden(bool hidden)
{
    if (hidden) {
        flags_ |= kMedalHidden;
        ui_.rank->hide();
    } else {
        flags_ &= ~kMedalHidden;
        // Shows the picture set last; a different level takes another setMedalLevel call after
        // this one.
        ui_.rank->show();
    }
}

void CWWidgetUserIdentifier::setPraiseCount(int count)
{
    ui_.liked->setPraiseCount(count);
}

// Changes only the badges; the row stays where the last setIdentifierInfo put it.
void CWWidgetUserIdentifier::setZuIdentifier(const Data::ZuIdentifier& identifier, bool alternative)
{
    ui_.zu->updateIcons(identifier, alternative);
    ui_.zu->show();
}

void CWWidgetUserIdentifier::showZuIdentifier(const Data::ZuIdentifier* identifier, bool alternative)
{
    ui_.zu->setIdentifier(identifier, alternative);
    ui_.zu->show();
}

// Empties the text as well as hiding it, so nickname() does not return the former player. The
// hidden state of the medal is kept.
void CWWidgetUserIdentifier::clear()
{
    ui_.nickname->setText(QString());
    ui_.nickname->hide();
    ui_.zu->clearIcons();
    ui_.zu->hide();
    ui_.icons->hide();
}

void CWWidgetUserIdentifier::layoutIcons()
{
    // Fits the label to its text first, since the icons are placed by its width: a name 60 wide at
    // x 0 puts them at 0 + 60 + 10 = 70. With no name they start at the label's own x, without the
    // gap.
    ui_.nickname->adjustSize();
    int x = ui_.nickname->x();
    if (!ui_.nickname->text().isEmpty())
        x += ui_.nickname->width() + 10;
    ui_.icons->move(x, ui_.icons->y());
}
