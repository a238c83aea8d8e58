#pragma once
// The speech bubble beside a team slot of the hero pick: a team mate's chat line, in which the
// bracketed names of known heroes become clickable (one hero shows its picture, several become
// links). A click asks the hero list to select that hero as the recommended one.
#include <QString>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPropertyAnimation;

// GUI thread.
class CWWidgetBubbleMsg : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString msg READ msg WRITE setMsg)

public:
    struct Form
    {
        QWidget* widget = nullptr;
        QLabel* avatarLabel = nullptr;
        QLabel* msgLabel = nullptr;
    };

    explicit CWWidgetBubbleMsg(QWidget* parent = nullptr);
    ~CWWidgetBubbleMsg() override;

    // The text is a team mate's: it is shown as text; only the bubble's own links are links.
    void setMsg(QString text);
    QString msg() const;
    void showBubble();
    void hideBubble();
    // The frame shrinks to a point at once; the bubble's visibility stays.
    void collapse();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The (bracketed token, hero key) pairs of a text, in order of appearance.
    static std::vector<std::pair<QString, std::string>> heroTokens(const QString& text);

    const Form& form() const { return ui_; }
    QPropertyAnimation* frameAnimation() const { return frame_; }
    bool hiding() const { return hiding_; }

public slots:
    void onMsgAnimationFinished();

private:
    Form ui_;
    QPropertyAnimation* frame_ = nullptr;
    bool hiding_ = false;
};
