#pragma once
// The artifact tool tip: for an artifact, what it can be exchanged for and which of those the
// player owns; for any other product, the artifacts its exchange needs with held and needed
// counts. The main window places, shows and hides it.
#include "UI/Toolkit/ITooltip.h"

#include <QString>
#include <memory>
#include <vector>

class IProduct;
class QLabel;

// GUI thread.
class CWWidgetArtifactTip : public ITooltip
{
    Q_OBJECT
public:
    static const int kLines = 5;

    struct Form
    {
        QWidget* container = nullptr;
        QLabel* lblName = nullptr;
        QLabel* lblType = nullptr;
        QLabel* lblSubtitle = nullptr;
        QLabel* lbl1 = nullptr;
        QLabel* lbl2 = nullptr;
        QLabel* lbl3 = nullptr;
        QLabel* lbl4 = nullptr;
        QLabel* lbl5 = nullptr;
    };

    CWWidgetArtifactTip();
    ~CWWidgetArtifactTip() override;

    // Fills the tip; a null product changes nothing.
    void setProduct(const IProduct* product);
    const IProduct* product() const { return product_; }
    const std::vector<QLabel*>& lines() const { return lines_; }
    const Form& form() const { return *ui_; }

private:
    void setupForm();
    void fillForArtifact(const IProduct* artifact);
    void fillForProduct(const IProduct* product);

    std::unique_ptr<Form> ui_;
    std::vector<QLabel*> lines_;
    const IProduct* product_ = nullptr;
    QString countPattern_ = "%1/%2";
    QString ownedSuffix_;
};
