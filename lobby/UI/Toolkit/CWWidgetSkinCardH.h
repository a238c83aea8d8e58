#pragma once
// The skin card of the artifact exchange page: a fixed design (the "not owned" banner and the
// trial badge); binding a product changes nothing on screen.
#include <QWidget>

class CWExperienceLabel;
class IProduct;
class QLabel;

// GUI thread only.
class CWWidgetSkinCardH : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetSkinCardH(QWidget* parent = nullptr);
    ~CWWidgetSkinCardH() override;

    void setProduct(const IProduct* product);

private:
    struct Form
    {
        QWidget* card;
        CWExperienceLabel* exp;
        QLabel* own;
    };
    Form ui_;
};
