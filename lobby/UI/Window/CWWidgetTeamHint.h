#pragma once
// The status panel of the top bar: which activity holds the player (0 team making, 1 game room,
// 2 training camp) and a button to quit it. The bar grows open and shrinks closed; the quit button
// only broadcasts the source, and the page of that source ends its activity and closes the panel.
#include <QWidget>
#include <memory>

class QLabel;
class QPropertyAnimation;
class CWSimpleButton;

// GUI thread.
class CWWidgetTeamHint : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        CWSimpleButton* closeBtn = nullptr;
        QLabel* status = nullptr;
        CWSimpleButton* backBtn = nullptr;
        QWidget* bg = nullptr;
    };

    explicit CWWidgetTeamHint(QWidget* parent = nullptr);
    ~CWWidgetTeamHint() override;

    void showStatus(int srcStatus);
    int srcStatus() const { return mSrcStatus; }
    const Form& form() const { return *ui_; }
    QPropertyAnimation* openAnimation() const { return mOpenAnimation.get(); }
    QPropertyAnimation* closeAnimation() const { return mCloseAnimation.get(); }

public slots:
    // Shadows QWidget::close on purpose: the hub's closeTeamHintSig() reaches this one.
    void close();
    void open_step2();
    void close_step3();
    void onCloseBtnClicked();
    void onBackBtnClicked();

private:
    void setSrcStatus(int srcStatus);
    void open();
    void close_step2();
    void initButtons();

    std::unique_ptr<Form> ui_;
    int mSrcStatus = 0;
    std::unique_ptr<QPropertyAnimation> mOpenAnimation;
    std::unique_ptr<QPropertyAnimation> mCloseAnimation;
};
