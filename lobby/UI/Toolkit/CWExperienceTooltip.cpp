/*
 * Builds the trial-card tip's text as rich text in one label and sizes the window to fit it.
 * showFor() turns a product into a kind, a free flag and the matching inventory entry, then hands
 * these to setTrialCards(), which appends paragraphs and adds up the height in step with them. The
 * small helpers above the class wrap each piece of text in its inline style, so wording and look
 * stay apart.
 */
#include "UI/Toolkit/CWExperienceTooltip.h"

#include "Data/UpgradeEntry.h"
#include "QtUtils/TimeText.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "Products/IProduct.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QDateTime>
#include <QLabel>

namespace {

const wchar_t* const kHeadStyle = L"margin:0px; line-height:70%;";
const wchar_t* const kHeadSpan = L"font-size:14px; font-weight:600; color:#98b4c6;";
const wchar_t* const kWordSpan = L"font-size:12px; color:#607789;";
const wchar_t* const kNumberSpan = L"font-size:12px; font-weight:600; color:#00d0ff;";

QString span(const wchar_t* style, const QString& text)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the text is not
    // replaced again. The text goes in unescaped, which the &nbsp; indent of the expiry line
    // relies on; a literal < or & would be read as markup.
    return QString::fromWCharArray(L"<span style=\"%1\">%2</span>").arg(QString::fromWCharArray(style), text);
}

QString paragraph(const QString& style, const QString& body)
{
    return QString("<p style=\"%1\">%2</p>").arg(style, body);
}

QString headLine(const QString& text)
{
    return paragraph(QString::fromWCharArray(kHeadStyle), span(kHeadSpan, text));
}

QString word(const wchar_t* text)
{
    return span(kWordSpan, QString::fromWCharArray(text));
}

QString number(const QString& text)
{
    return span(kNumberSpan, text);
}

const char* const kIndentedLine = "margin:0px; margin-left:15px; line-height:50%;";
const char* const kPlainLine = "margin:0px; line-height:50%;";

} // namespace

CWExperienceTooltip* CWExperienceTooltip::instance_ = nullptr;

CWExperienceTooltip* CWExperienceTooltip::instance()
{
    if (!instance_)
        instance_ = new CWExperienceTooltip();
    return instance_;
}

void CWExperienceTooltip::destroyInstance()
{
    // The pointer is cleared before the delete, so nothing reached from the destructor can get the
    // dying tip through instance(). Without a tip this does nothing, and a later instance() call
    // builds a new one.
    CWExperienceTooltip* tip = instance_;
    instance_ = nullptr;
    delete tip;
}

CWExperienceTooltip::CWExperienceTooltip()
{
    setObjectName("ExperienceTooltip");
    resize(224, 209);

    ui_.background = new QWidget(this);
    ui_.background->setObjectName("background");
    ui_.background->setGeometry(0, 0, 183, 177);
    ui_.background->setStyleSheet("#background{background-color: rgba(0,0,0,177); background-repeat: no-repeat;}");

    ui_.lblTips = new QLabel(ui_.background);
    ui_.lblTips->setObjectName("lblTips");
    ui_.lblTips->setGeometry(10, 10, 175, 170);
    ui_.lblTips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.lblTips->setIndent(0);
    ui_.lblTips->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.lblTips->setTextFormat(Qt::RichText);

    const QString titleStyle = QString::fromWCharArray(L"color: #6d6d6d; font: 16px \"微软雅黑\";");
    ui_.ttitle = new QLabel(ui_.background);
    ui_.ttitle->setObjectName("ttitle");
    ui_.ttitle->setGeometry(16, 54, 100, 18);
    ui_.ttitle->setStyleSheet(titleStyle);
    ui_.ttitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ui_.line = new QLabel(ui_.background);
    ui_.line->setObjectName("line");
    ui_.line->setGeometry(11, 110, 160, 1);
    ui_.line->setStyleSheet("background-color: #292920;");

    ui_.dtitle = new QLabel(ui_.background);
    ui_.dtitle->setObjectName("dtitle");
    ui_.dtitle->setGeometry(16, 102, 200, 18);
    ui_.dtitle->setStyleSheet(titleStyle);
    ui_.dtitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ui_.ddata = new QLabel(ui_.background);
    ui_.ddata->setObjectName("ddata");
    ui_.ddata->setGeometry(16, 124, 141, 16);
    ui_.ddata->setStyleSheet(QString::fromWCharArray(L"color: #e7e7e7; font: 16px \"微软雅黑\";"));
}

CWExperienceTooltip::~CWExperienceTooltip() = default;

void CWExperienceTooltip::showFor(const IProduct* product)
{
    if (!product)
        return;
    int kind = 0;
    // The kind picks the hero or skin wording in setTrialCards(). Other product types leave here,
    // so the tip keeps its previous text and size.
    if (product->productType() == ProductTypeHero)
        kind = 1;
    else if (product->productType() == ProductTypeSkin)
        kind = 2;
    else
        return;
    const bool isFree = product->isPrivilege();
    const std::string code = product->productCode();
    // The player's cards and bonuses; no list yet (no service, no chat state) shows no card.
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (const Data::DoubleIconFlagList* entries = info ? info->getLimitedInventory() : nullptr) {
        for (const boost::shared_ptr<UpgradeEntry>& entry : *entries) {
            // The first entry whose name equals the product code wins; null entries are skipped
            // and later duplicates are not looked at.
            if (entry && entry->name == code) {
                setTrialCards(kind, countLeft(entry->quantity, entry->used), entry->endTime, isFree);
                return;
            }
        }
    }
    // Without a matching entry the tip is still refilled, so the last product's cards do not
    // linger: a free product keeps its one line, any other gets an empty text.
    setTrialCards(kind, 0, std::string(), isFree);
}

void CWExperienceTooltip::setTrialCards(int kind, int count, const std::string& endTime, bool isFree)
{
    QString text;
    // Each block below adds its own pixels, so a changed line needs its number changed too. A free
    // hero with 3 uses and an expiry gives 52 + 64 + 23 + 38 = 177, exactly the fixed height of
    // the background; a taller tip would show a strip without it.
    int height = 30;
    const bool hasCard = count > 0 || !endTime.empty();

    if (isFree) {
        text += headLine(QString::fromWCharArray(L"• 免费英雄"));
        height = 52;
    }
    if (hasCard) {
        const QString what = QString::fromWCharArray(kind == 1 ? L"英雄体验" : L"皮肤体验");
        text += headLine(QString::fromWCharArray(L"• %1").arg(what));
        height += 64;
        ui_.line->show();
    } else {
        ui_.line->hide();
    }
    if (count > 0) {
        text += paragraph(kIndentedLine, word(L"次数卡 ") + number(QString::number(count)) + word(L"次剩余"));
        height += 23;
    }
    QDateTime end;
    // A text that is no whole number of seconds shows no time line.
    if (!endTime.empty() && endTime != "0" && localTimeFromSeconds(endTime, end)) {
        text += paragraph(kIndentedLine,
            word(L"时间卡 ") + number(end.toString("yyyy")) + word(L"年") + number(end.toString("M")) + word(L"月")
                + number(end.toString("d")) + word(L"日"));
        text += paragraph(kPlainLine, word(L"&nbsp;&nbsp;&nbsp;&nbsp;") + number(end.toString("HH:mm")) + word(L"到期"));
        height += 38;
    }
    if (hasCard) {
        // A nearly flat empty paragraph sets the closing note on consumption apart from the card
        // lines. The note's height is already part of the 64 added with the card heading.
        text += paragraph("margin:0px; line-height:1%;", QString());
        text += paragraph(kPlainLine, word(L"免费英雄不消耗体验卡，优先"));
        text += paragraph(kPlainLine, word(L"消耗时间卡"));
    }
    // The rule sits 60 pixels above the bottom edge, over the closing note: with uses only, 30 +
    // 64 + 23 = 117 puts it at 57. Without a card it is hidden and its position does not matter.
    ui_.line->move(11, height - 60);
    ui_.lblTips->setText(text);
    resize(186, height);
}
