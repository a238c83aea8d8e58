/*
 * Turns the answer to a gift claim into one line of text and shows it in a general dialog. A
 * failed claim gets one of two fixed messages; a successful one lists the granted products, or, as
 * soon as the answer names owned items, the heroes and skins already held and the gold paid for
 * them. Product names are looked up in the store by code.
 */
#include "UI/Tasks/CWDialogZuPrivilegeGiftInfo.h"

#include "Data/PrivilegeGifts.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"

#include <QTextEdit>

namespace {

// A missing product or a product without a name gives an empty string, so callers need no null
// check.
QString nameOf(const IProduct* product)
{
    const wchar_t* name = product ? product->displayName() : nullptr;
    return name ? QString::fromWCharArray(name) : QString();
}

QString grantedText(const std::vector<Data::PrivilegeGrantedItem>& items)
{
    const QString congratulation = QString::fromUtf8("恭喜你已成功领取!");
    QString text = congratulation;
    StoreDataService* store = StoreDataService::getInstance();
    for (const Data::PrivilegeGrantedItem& item : items) {
        const IProduct* product = store->findProductByCode(item.productId);
        // One unknown product and the list would be wrong: the plain congratulation says enough.
        if (!product)
            return congratulation;
        // Two items of quantity 2 and 1 give "A x 2 B x 1 " after the congratulation, with a space
        // after each entry.
        text += QString("%1 x %2").arg(nameOf(product)).arg(item.quantity) + " ";
    }
    return text;
}

QString ownedText(const std::vector<Data::PrivilegeOwnedItem>& owned, const std::string& points)
{
    QString heroes;
    QString skins;
    StoreDataService* store = StoreDataService::getInstance();
    for (const Data::PrivilegeOwnedItem& item : owned) {
        std::string first;
        std::string second;
        const int kind = parseProductCode(item.name, first, second);
        // Only heroes and skins have a place in the sentence; other kinds of product are left out.
        if (kind != ProductCodeHero && kind != ProductCodeSkin)
            continue;
        const IProduct* product = store->findProductByCode(item.name);
        // Unlike in grantedText, an unknown product is skipped here and the rest of the sentence
        // is kept.
        if (!product)
            continue;
        (kind == ProductCodeHero ? heroes : skins) += nameOf(product);
    }
    const QString gold = QString::fromUtf8(points.c_str());
    if (heroes.isEmpty())
        return QString::fromUtf8("你已拥有皮肤%1, 你将获得%2金币补偿。").arg(skins, gold);
    if (skins.isEmpty())
        return QString::fromUtf8("你已拥有英雄%1, 你将获得%2金币补偿。").arg(heroes, gold);
    // The arg overload taking several strings replaces all markers in one pass, so a percent sign
    // inside a name or the gold text is not taken for a marker.
    return QString::fromUtf8("你已拥有英雄%1, 皮肤%2, 你将获得%3金币补偿。").arg(heroes, skins, gold);
}

} // namespace

CWDialogZuPrivilegeGiftInfo::CWDialogZuPrivilegeGiftInfo(QWidget* parent) : CWDialogGeneral(parent, QString(), 2, 0)
{
}

CWDialogZuPrivilegeGiftInfo::~CWDialogZuPrivilegeGiftInfo() = default;

void CWDialogZuPrivilegeGiftInfo::showGiftResult(boost::shared_ptr<Data::PrivilegeGifts> result)
{
    // Without an answer the dialog is neither changed nor shown.
    if (!result)
        return;
    if (!result->success) {
        setDialogType(1);
        showText(result->errorCode == 4 ? QString::fromUtf8("您已经成功领取该礼包，不能重复领取")
                                        : QString::fromUtf8("领取失败，请重新尝试"));
    } else {
        setDialogType(0);
        // A single owned item is enough to choose the owned text; the granted list is then not
        // shown.
        showText(result->owned.empty() ? grantedText(result->granted) : ownedText(result->owned, result->points));
    }
    show();
}

void CWDialogZuPrivilegeGiftInfo::showText(const QString& text)
{
    // The gold text comes from the server: plain text, so it never becomes markup.
    form().info->setPlainText(text);
}

QString CWDialogZuPrivilegeGiftInfo::message() const
{
    return form().info->toPlainText();
}
