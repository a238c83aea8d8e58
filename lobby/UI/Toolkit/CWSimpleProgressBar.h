#pragma once
// One segment of a progress bar: an image bar chosen by a kind, a centred text over it.
#include <QWidget>

class QLabel;

// GUI thread only.
class CWSimpleProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit CWSimpleProgressBar(QWidget* parent = nullptr);
    ~CWSimpleProgressBar() override;

    // Kinds 0 to 7 restyle the bar; other values are ignored.
    void setKind(int kind);
    // The text's colour; the bar takes it at the next setKind.
    void setColor(const QString& color);
    void setText(const QString& text);
    // The widget is at least 80 wide; a narrower bar is centred in it.
    void setBarWidth(int width);
    void setBarHeight(int height);
    void setX(int x);
    void setY(int y);
    int barX() const;

    int kind() const { return kind_; }
    QLabel* bar() const { return ui_.bar; }
    QLabel* label() const { return ui_.label; }

private:
    struct Form
    {
        QLabel* bar;
        QLabel* label;
    };
    Form ui_;
    QString color_ = "#ffffff";
    int kind_ = 0;
};
