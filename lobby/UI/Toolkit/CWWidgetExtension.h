#pragma once
// A plain widget drawn from its own style sheet, scalable about an unscaled size and fadeable
// through an opacity effect; the image layers of the extension buttons. GUI thread.
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <string>

class QGraphicsOpacityEffect;

class CWWidgetExtension : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double mScale READ getScale WRITE setScale)
    Q_PROPERTY(double mAlpha READ getAlpha WRITE setAlpha)

public:
    explicit CWWidgetExtension(QWidget* parent = nullptr);
    ~CWWidgetExtension() override;

    void setUnscaledSize(int width, int height);
    QSize unscaledSize() const { return unscaledSize_; }

    double getScale() const { return scale_; }
    void setScale(double scale);
    double getAlpha() const { return alpha_; }
    void setAlpha(double alpha);
    QGraphicsOpacityEffect* opacityEffect() const { return effect_; }

    // Rewrite one declaration of the style sheet in place, or append it when absent.
    void setBorderImage(std::string path);
    void setBackgroundColor(QColor color);

    // The style-sheet rewrites on plain text, shared with benchmarks and tests.
    static std::string withBorderImage(const std::string& sheet, const std::string& path);
    static std::string withBackgroundColor(const std::string& sheet, const QColor& color);

    // A layer that something steps under or over (a button's shine) keeps its drawing from its
    // first paint on, rather than after a few: the steps are drawn from kept pictures.
    void setKeepsPictureAtOnce(bool atOnce) { keepsAtOnce_ = atOnce; }
    // True while its drawing is kept as a picture (see paintEvent).
    bool isPaintCached() const { return !cache_.isNull(); }
    // That picture, which its paint draws as it stands; null while not kept.
    const QPixmap& keptPicture() const { return cache_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize unscaledSize_{20, 20};
    double scale_ = 1.0;
    double alpha_ = 1.0;
    QGraphicsOpacityEffect* effect_ = nullptr;
    QPixmap cache_;
    int paintsSinceChange_ = 0;
    bool keepsAtOnce_ = false;
};
