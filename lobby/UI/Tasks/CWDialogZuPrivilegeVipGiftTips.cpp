/*
 * Fills a small mouse-transparent tooltip with a gift's reward line and the condition for getting
 * it. The two public show calls differ only in the flag they pass to fill, which picks the wording
 * and decides how some values are treated. The condition has two layouts in the same spot: head,
 * level and tail for a level, or a single line for the yearly membership. The labels are made once
 * and reused, so fill sets their visibility anew on each call.
 */
#include "UI/Tasks/CWDialogZuPrivilegeVipGiftTips.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

namespace {

// Builds one label with its text, colour and pixel size; wrap is on unless the caller turns it
// off, as the reward line does to stay on one line.
QLabel* hintLabel(QWidget* parent, const char* name, const QRect& geometry, const char* colour, int px,
                  const char* text, bool wrap = true)
{
    QLabel* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    labelFormat(label);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(wrap);
    label->setStyleSheet(QString::fromUtf8("color: %1; font: %2px \"微软雅黑\";").arg(colour).arg(px));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

CWDialogZuPrivilegeVipGiftTips::CWDialogZuPrivilegeVipGiftTips() : ui_(new Form())
{
    setObjectName("CWDialogZuPrivilegeVipGiftTips");
    setWindowTitle("CWDialogBtlRewardProBarTips");
    resize(160, 87);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 160, 87);
    f.container->setAttribute(Qt::WA_StyledBackground, true);
    f.container->setStyleSheet("#container\n{\n\tbackground-color: rgba(5, 0, 3, 141);\n}");
    f.container->setAttribute(Qt::WA_TransparentForMouseEvents);
    f.lblExpCard = hintLabel(f.container, "lblExpCard", QRect(14, 13, 160, 21), "#b0b6c4", 14,
                             "双倍经验（1胜）卡 x4", false);
    f.lblHintHead = hintLabel(f.container, "lblHintHead", QRect(13, 39, 81, 16), "#84838e", 12, "prismark等级达到");
    f.lblHintTail = hintLabel(f.container, "lblHintTail", QRect(13, 55, 51, 16), "#84838e", 12, "可领取");
    f.lblHintVipLevel = hintLabel(f.container, "lblHintVipLevel", QRect(90, 39, 51, 16), "#00d0ff", 12, "VIP4");
    // Has the same rectangle as lblHintHead, so only one of the two may be visible. Both start
    // unhidden; fill must run before the tip appears.
    f.lblHintYear = hintLabel(f.container, "lblHintYear", QRect(13, 39, 81, 16), "#84838e", 12, "年费会员可领取");
}

CWDialogZuPrivilegeVipGiftTips::~CWDialogZuPrivilegeVipGiftTips() = default;

void CWDialogZuPrivilegeVipGiftTips::showVipGifts(int vipType)
{
    fill(vipType, true);
}

void CWDialogZuPrivilegeVipGiftTips::showBlueGifts(int vipType)
{
    fill(vipType, false);
}

void CWDialogZuPrivilegeVipGiftTips::fill(int n, bool vip)
{
    Form& f = *ui_;
    f.lblHintHead->setText(QString::fromUtf8(vip ? "会员等级达到" : "prismark等级达到"));
    f.lblHintVipLevel->setText(QString("VIP %1").arg(n));
    // Back to the level layout first: an earlier yearly tile may have hidden these three labels.
    f.lblHintHead->show();
    f.lblHintTail->show();
    f.lblHintVipLevel->show();
    f.lblHintYear->hide();
    const QString artifacts = QString::fromUtf8("随机神器 x%1");
    // 10 to 16 are yearly for both kinds, 9 only for VIP: showVipGifts(9) takes this branch,
    // showBlueGifts(9) does not.
    const bool yearly = (n >= 10 && n <= 16) || (vip && n == 9);
    if (yearly) {
        f.lblExpCard->setText(artifacts.arg(1));
        f.lblHintHead->hide();
        f.lblHintTail->hide();
        f.lblHintVipLevel->hide();
        f.lblHintYear->setText(QString::fromUtf8(vip ? "年费会员可领取" : "年费prismark可领取"));
        f.lblHintYear->show();
    } else if (n >= 1 && n <= 5) {
        f.lblExpCard->setText(artifacts.arg(1));
    } else if (n == 6 || n == 7) {
        // The count grows with the level: 6 gives x2 and 7 gives x3.
        f.lblExpCard->setText(artifacts.arg(n - 4));
    } else if (n == 8 && vip) {
        // Continues the row above with x4, for VIP only.
        f.lblExpCard->setText(artifacts.arg(4));
    }
    // Blue 8 and 9 and values outside the tiles keep the reward line as it was.
}
