#pragma once
// Layer 6: a hero's or a skin's introduction over the lobby, with four tabs (0 overview, 1 video,
// 2 skins, 3 background story). Any screen opens it through the hub by product or by name; it
// reports opening and closing through showHeroIntroductionSignal.
#include "Controllers/ViewLayer.h"

#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>

class QLabel;
class QRadioButton;
class QStackedWidget;
class CWSimpleButton;
class CWHeroBackground;
class CWHeroIntroBackground;
class CWHeroIntroOverview;
class CWHeroIntroSkin;
class CWHeroIntroVideo;
class HeroProduct;
class SkinProduct;

// GUI thread.
class ViewHeroIntroduction : public ViewLayer
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* title = nullptr;
        QLabel* heroName = nullptr;
        QWidget* titleBG = nullptr;
        QLabel* heroSecondName = nullptr;
        CWHeroBackground* bg = nullptr;
        CWSimpleButton* closeButton = nullptr;
        QWidget* headerButtons = nullptr;
        QRadioButton* overviewButton = nullptr;
        QRadioButton* videoButton = nullptr;
        QRadioButton* skinButton = nullptr;
        QRadioButton* bgButton = nullptr;
        QWidget* headerBG = nullptr;
        QStackedWidget* sw = nullptr;
        CWHeroIntroOverview* overviewPage = nullptr;
        CWHeroIntroVideo* videoPage = nullptr;
        CWHeroIntroSkin* skinPage = nullptr;
        CWHeroIntroBackground* backgroundPage = nullptr;
    };

    explicit ViewHeroIntroduction(QWidget* parent = nullptr);
    ~ViewHeroIntroduction() override;

    void closeLayer() override;
    void showPage(int index);
    int currentPage() const { return currentPage_; }
    const HeroProduct* hero() const { return hero_; }
    const SkinProduct* skin() const { return skin_; }
    // Makes the form if no hero was shown yet.
    const Form& form() const;

signals:
    void showHeroIntroductionSignal(bool show);
    void requestPurchaseSignal(std::string);

public slots:
    void open(const HeroProduct* hero);
    void open(const SkinProduct* skin);
    void open(std::string heroName);
    void openSkin(std::string skinName);
    // Shadows QWidget::close on purpose: the close button and the hub reach this one.
    void close();
    void onSkinChanged(const SkinProduct* skin);
    void onOverviewButtonClicked();
    void onVideoButtonClicked();
    void onSkinButtonClicked();
    void onBgButtonClicked();

private:
    void ensureForm();
    void showCurrent();
    void updateTitle();
    void requestPrices();
    void onPricesReceived();
    void onPurchaseResult(int result);

    int currentPage_ = 0;
    Form ui_;
    const HeroProduct* hero_ = nullptr;
    const SkinProduct* skin_ = nullptr;
    QRadioButton* tabButtons_[4] = {};
    std::vector<boost::signals2::scoped_connection> connections_;
};
