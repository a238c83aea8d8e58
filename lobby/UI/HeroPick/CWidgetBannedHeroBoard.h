#pragma once
// The banned-hero board of the Duskhollow queue: six hero cards slide in one after another and
// are stamped, stay for two seconds and leave, then the ban sign flies to the lower right and the
// board hides and tells the hub. The banned heroes are the store's marked heroes.
#include <QAbstractAnimation>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <memory>

class CWWidgetHeroCardH;
class HeroProduct;
class QSequentialAnimationGroup;

// A "pos" animation of the target to (x, 0) from wherever it is when it starts; no parent (the
// group that takes it owns it).
QPropertyAnimation* makeMoveAnimation(QObject* target, int x, int duration);

// One card place of the board. GUI thread.
class CWidgetBannedHeroCard : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        CWWidgetHeroCardH* card = nullptr;
        QWidget* mark = nullptr;
        QWidget* cover = nullptr;
    };

    explicit CWidgetBannedHeroCard(QWidget* parent = nullptr);
    ~CWidgetBannedHeroCard() override;

    // A null hero leaves the place empty; the stamp goes back to its large size, hidden.
    void setHero(const HeroProduct* hero);
    QPropertyAnimation* stampAnimation() const { return stamp_; }
    const Form& form() const { return ui_; }

public slots:
    void onStarted(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

private:
    Form ui_;
    // Owned by the board's show once it takes it; that show may go first.
    QPointer<QPropertyAnimation> stamp_;
};

// GUI thread.
class CWidgetBannedHeroBoard : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* board = nullptr;
        QWidget* title = nullptr;
        QWidget* row = nullptr;
        CWidgetBannedHeroCard* cards[6] = {};
        QWidget* sign = nullptr;
    };

    explicit CWidgetBannedHeroBoard(QWidget* parent = nullptr);
    ~CWidgetBannedHeroBoard() override;

    int starts() const { return starts_; }
    const Form& form() const { return ui_; }
    QSequentialAnimationGroup* animation() const { return show_.get(); }

public slots:
    // Rewinds the cards and the sign, fills the cards from the banned heroes and runs the show;
    // while a show runs it only rewinds and refills.
    void start();

private:
    void buildForm();
    void buildShow();

    Form ui_;
    std::unique_ptr<QSequentialAnimationGroup> show_;
    int starts_ = 0;
};
