/*
 * Fills a strip with a hero's four skill icons, a line of name, title and roles, and a mythology
 * icon. setHero() and setSkin() keep raw pointers and end in refresh(), which loads the icons and
 * then the texts. Hovering reads hero_ again later, so the product must outlive its use here.
 * setMode() stores the mode and rearranges widgets only for mode 2, so the texts and the mythology
 * icon follow a new mode at the next refresh().
 */
#include "UI/HeroPick/CWidgetSkillPresentation.h"

#include "Controllers/UISignals.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/Forms/HeroRoles.h"
#include "UI/Toolkit/QClickableLabel.h"

#include <QLabel>
#include <QPixmap>

namespace {

// %1 is the name, %2 the title and %3 the roles on a second line. Both templates need the same
// three places, because updateTexts() fills either one with the same call; they differ only in
// colours.
const char* const kHeroPickText =
    "<span style=\"font-size:18px; color:#dbf8ff;\">%1&nbsp;</span><span style=\"font-size:13px; "
    "color:#8da1b3;\">&nbsp;%2</span><br /><span style=\"font-size:12px; color:#8da1b3;\">%3</span>";
const char* const kIntroductionText =
    "<span style=\"font-size:18px; color:#c19970;\">%1&nbsp;</span><span style=\"font-size:13px; "
    "color:#85674a;\">&nbsp;%2</span><br /><span style=\"font-size:12px; color:#85674a;\">%3</span>";
const char* const kRoleSeparator = "&nbsp;&nbsp;&nbsp;&nbsp;";
const int kIconX[4] = {243, 293, 343, 393};

// A null pointer gives an empty string, so optional skill fields can be passed straight in.
QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

CWidgetSkillPresentation::CWidgetSkillPresentation(QWidget* parent)
    : QWidget(parent),
      ui_(new Form)
{
    setObjectName("WidgetSkillPresentation");
    resize(463, 55);
    setContextMenuPolicy(Qt::NoContextMenu);

    ui_->panel = new QWidget(this);
    ui_->panel->setObjectName("panel");
    ui_->panel->setGeometry(0, 0, 463, 55);
    for (int i = 0; i < 4; ++i) {
        QClickableLabel* icon = new QClickableLabel(ui_->panel);
        icon->setObjectName(QString("s%1").arg(i + 1));
        icon->setGeometry(kIconX[i], 7, 41, 41);
        icon->setScaledContents(true);
        icon->setAlignment(Qt::AlignCenter);
        icon->setIndent(0);
        icon->setTextInteractionFlags(Qt::NoTextInteraction);
        ui_->icons[i] = icon;
    }
    ui_->type = new QLabel(ui_->panel);
    ui_->type->setObjectName("type");
    ui_->type->setGeometry(82, 0, 25, 25);
    ui_->type->setScaledContents(true);
    ui_->type->setAlignment(Qt::AlignCenter);
    ui_->desc = new QLabel(ui_->panel);
    ui_->desc->setObjectName("desc");
    ui_->desc->setGeometry(79, 15, 140, 40);
    QFont font("Microsoft YaHei");
    font.setWeight(50);
    ui_->desc->setFont(font);
    ui_->desc->setStyleSheet("font: 16px \"Microsoft YaHei\";");
    ui_->desc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui_->desc->setWordWrap(false);
    ui_->desc->setTextFormat(Qt::RichText);
    ui_->background = new QLabel(this);
    ui_->background->setObjectName("background");
    ui_->background->setGeometry(0, 0, 463, 55);
    ui_->background->setPixmap(QPixmap(":/newLauncher/images/skill_back.png"));
    ui_->background->setScaledContents(true);
    ui_->background->setAlignment(Qt::AlignCenter);
    // The background was created after the panel and would cover it, so the panel has to be raised
    // last.
    ui_->background->raise();
    ui_->panel->raise();

    for (QClickableLabel* icon : ui_->icons) {
        connect(icon, SIGNAL(enter()), this, SLOT(showHeroSkillTips()));
        connect(icon, SIGNAL(leave()), this, SLOT(hideHeroSkillTips()));
    }
}

CWidgetSkillPresentation::~CWidgetSkillPresentation() = default;

void CWidgetSkillPresentation::setHero(const HeroProduct* hero)
{
    if (!hero)
        return;
    hero_ = hero;
    // Without a skin, updateTexts() falls back to the hero's own name.
    skin_ = nullptr;
    refresh();
}

void CWidgetSkillPresentation::setSkin(const SkinProduct* skin)
{
    if (!skin || !skin->hero()) {
        hide();
        return;
    }
    hero_ = skin->hero();
    skin_ = skin;
    refresh();
}

void CWidgetSkillPresentation::refresh()
{
    loadSkillIcons();
    updateTexts();
}

void CWidgetSkillPresentation::setMode(int mode)
{
    mode_ = mode;
    if (mode != 2)
        return;
    // The larger icons stand at x 0, 71, 142 and 213, which leaves 15 pixels between them.
    for (int i = 0; i < 4; ++i)
        ui_->icons[i]->setGeometry(71 * i, 0, 56, 56);
    ui_->desc->hide();
    ui_->type->hide();
}

void CWidgetSkillPresentation::setBackgroundVisible(bool visible)
{
    ui_->background->setVisible(visible);
}

void CWidgetSkillPresentation::loadSkillIcons()
{
    if (!hero_)
        return;
    for (int i = 0; i < 4; ++i)
        ui_->icons[i]->setPixmap(QPixmap(":/newRes/game_data/" + text(hero_->skillSlot(i).icon)));
}

void CWidgetSkillPresentation::updateTexts()
{
    if (!hero_)
        return;
    std::vector<std::wstring> names;
    getHeroRoleNames(hero_, &names);
    QString roles;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            roles += kRoleSeparator;
        roles += QString::fromStdWString(names[i]);
    }
    // Only the name comes from the skin; title, roles and mythology are the hero's in both cases.
    const wchar_t* name = skin_ ? skin_->displayName() : hero_->displayName();
    // Names and titles are shown as they are written, never read as markup.
    const QString shownName = QString::fromWCharArray(name ? name : L"").toHtmlEscaped();
    const QString title = QString::fromStdString(hero_->getRecordField()).toHtmlEscaped();
    // The three-argument arg() replaces all places in one pass, so a "%1" inside a name stays
    // plain text.
    ui_->desc->setText(QString(mode_ == 0 ? kHeroPickText : kIntroductionText).arg(shownName, title, roles));
    ui_->desc->adjustSize();
    // The label grows to the left from the first icon, so adjustSize() must come first. With the
    // icon at 243 and a text 120 wide it goes to 243 - 120 - 15 = 108, and the 25 wide type icon
    // to 108 - 25 - 5 = 78.
    ui_->desc->move(ui_->icons[0]->x() - ui_->desc->width() - 15, 7);
    ui_->type->move(ui_->desc->x() - ui_->type->width() - 5, 7);

    int mythology = hero_->getRecordNumber();
    // Numbers outside 1 to 7 use picture 1: 0 and 8 both load r1.png in mode 0 and br1.png in the
    // other modes.
    if (mythology < 1 || mythology > 7)
        mythology = 1;
    const char* icon = mode_ == 0 ? ":/newLauncher/images/r%1.png" : ":/newLauncher/images/br%1.png";
    ui_->type->setPixmap(QPixmap(QString(icon).arg(mythology)));
}

void CWidgetSkillPresentation::showHeroSkillTips()
{
    if (!hero_)
        return;
    for (int i = 0; i < 4; ++i) {
        // The icon is known only through sender(), so a direct call of this slot matches none and
        // shows no tip.
        if (sender() != ui_->icons[i])
            continue;
        const HeroProduct::SkillSlot& skill = hero_->skillSlot(i);
        UISignals::instance()->showHeroSkillTip(text(skill.name), text(skill.desc));
        return;
    }
}

void CWidgetSkillPresentation::hideHeroSkillTips()
{
    UISignals::instance()->hideHeroSkillTip();
}
