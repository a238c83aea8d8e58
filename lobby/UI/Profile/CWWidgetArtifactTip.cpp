/*
 * Fills one reusable tool tip with five text rows about a product. setProduct branches on the
 * product type: an artifact lists the products that require it, coloured by ownership, while
 * another product lists its required artifacts with their counts. Both paths write the same labels
 * through lines_ and clear the rows they do not need, so no text of the previous product remains.
 */
#include "UI/Profile/CWWidgetArtifactTip.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Products/Artifact.h"
#include "Products/IProduct.h"

#include <QLabel>

namespace {

const char* const kOwnedLine = "font: 16px \"Microsoft Yahei\"; color:#ebd561";
const char* const kNotOwnedLine = "font: 16px \"Microsoft Yahei\"; color:#909093";
const char* const kEnoughLine = "font: 12px \"Microsoft Yahei\"; color:#00d0ff";
const char* const kShortLine = "font: 12px \"Microsoft Yahei\"; color:#84838e";

// A null product or a null name gives an empty string, so the fill methods can pass a
// requirement's artifact unchecked.
QString artifactTipDisplayNameOf(const IProduct* product)
{
    const wchar_t* wide = product ? product->displayName() : nullptr;
    return wide ? QString::fromWCharArray(wide) : QString();
}

} // namespace

CWWidgetArtifactTip::CWWidgetArtifactTip() : ui_(new Form()), ownedSuffix_(QString::fromUtf8("(已拥有)"))
{
    setupForm();
    // Has to follow setupForm, which creates the labels; before it these pointers are null.
    lines_ = {ui_->lbl1, ui_->lbl2, ui_->lbl3, ui_->lbl4, ui_->lbl5};
}

CWWidgetArtifactTip::~CWWidgetArtifactTip() = default;

void CWWidgetArtifactTip::setupForm()
{
    setObjectName("CWWidgetArtifactTip");
    resize(141, 189);
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 141, 189);
    f.container->setAttribute(Qt::WA_StyledBackground, true);
    f.container->setStyleSheet("#container{background-color: rgba(0, 0, 0, 178);}");
    f.lblName = makeStyledLabel(f.container, "lblName", QRect(12, 13, 131, 21),
                                     "font: 16px \"微软雅黑\"; color: #b0b6c4;");
    f.lblType = makeStyledLabel(f.container, "lblType", QRect(12, 33, 51, 21),
                                     "font: 14px \"微软雅黑\"; color: #b0b6c4;");
    f.lblSubtitle = makeStyledLabel(f.container, "lblSubtitle", QRect(12, 55, 121, 21),
                                         "font: 12px \"微软雅黑\"; color: #84838e;");
    QLabel** lines[] = {&f.lbl1, &f.lbl2, &f.lbl3, &f.lbl4, &f.lbl5};
    const char* names[] = {"lbl1", "lbl2", "lbl3", "lbl4", "lbl5"};
    // Rows are 20 pixels apart: row 0 starts at y 75 and row 4 at 155, which still fits the height
    // of 189.
    for (int i = 0; i < kLines; ++i)
        *lines[i] = makeStyledLabel(f.container, names[i], QRect(12, 75 + 20 * i, 121, 21), kShortLine);
}

void CWWidgetArtifactTip::setProduct(const IProduct* product)
{
    if (!product)
        return;
    // Kept as a bare pointer that this class does not own or delete.
    product_ = product;
    if (product->productType() == ProductTypeArtifact)
        fillForArtifact(product);
    else
        fillForProduct(product);
}

void CWWidgetArtifactTip::fillForArtifact(const IProduct* product)
{
    Form& f = *ui_;
    f.lblName->setText(artifactTipDisplayNameOf(product));
    f.lblType->setText(QString::fromUtf8("神器"));
    f.lblSubtitle->setText(QString::fromUtf8("可以用于兑换"));
    // The static_cast relies on the type test in setProduct, so this method must not be called for
    // another product type.
    const std::vector<IProduct*>& targets = static_cast<const Artifact*>(product)->requiredBy();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        QLabel* line = lines_[i];
        const IProduct* target = i < targets.size() ? targets[i] : nullptr;
        // A target whose owned bit is not valid shows nothing rather than an earlier tip's line.
        if (!target || !target->isFlag3Set()) {
            line->clear();
            continue;
        }
        const bool owned = target->isOwned();
        line->setText(artifactTipDisplayNameOf(target) + (owned ? ownedSuffix_ : QString()));
        line->setStyleSheet(owned ? kOwnedLine : kNotOwnedLine);
    }
}

void CWWidgetArtifactTip::fillForProduct(const IProduct* product)
{
    Form& f = *ui_;
    f.lblName->setText(artifactTipDisplayNameOf(product));
    f.lblType->clear();
    f.lblSubtitle->setText(QString::fromUtf8("兑换需要的神器"));
    const RequirementList* list = product->requirements();
    const std::size_t count = list ? list->entries.size() : 0;
    // The loop runs over the labels, not the requirements, so entries after the fifth are not
    // shown.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        QLabel* line = lines_[i];
        if (i >= count) {
            line->clear();
            continue;
        }
        const RequirementEntry& entry = list->entries[i];
        const int held = entry.artifact ? entry.artifact->heldCount() : 0;
        // Holding 2 of 3 gives the name followed by "2/3" in the kShortLine style; 3 of 3 switches
        // to kEnoughLine. The name is joined after the numbers are filled in, so a percent sign in
        // it is not taken for a placeholder.
        line->setText(artifactTipDisplayNameOf(entry.artifact) + countPattern_.arg(held).arg(entry.needed));
        line->setStyleSheet(held >= entry.needed ? kEnoughLine : kShortLine);
    }
}
