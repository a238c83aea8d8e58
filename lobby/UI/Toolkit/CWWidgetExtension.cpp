#include "UI/Toolkit/CWWidgetExtension.h"

#include "UI/Toolkit/SamePixelsPool.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QStyleOption>

#include <boost/regex.hpp>
#include <sstream>

namespace {

// Replaces every declaration matched by `pattern` with $1 + value + $3, or appends
// prefix + value + ";" when none matches. Perl syntax, default flags: "." also crosses lines.
std::string rewriteDeclaration(const std::string& sheet, const boost::regex& pattern, const std::string& prefix,
                               const std::string& value)
{
    if (!boost::regex_search(sheet, pattern))
        return sheet + prefix + value + ";";
    // The value is spliced into the format text: a "$" or "\" in a path must stay literal.
    std::string literal;
    for (char c : value) {
        if (c == '$' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return boost::regex_replace(sheet, pattern, "$1" + literal + "$3");
}

} // namespace

CWWidgetExtension::CWWidgetExtension(QWidget* parent) : QWidget(parent) {}

CWWidgetExtension::~CWWidgetExtension()
{
    // The effect goes before the QWidget base, which would otherwise delete it as well.
    delete effect_;
    effect_ = nullptr;
}

void CWWidgetExtension::setUnscaledSize(int width, int height)
{
    unscaledSize_ = QSize(width, height);
    resize(unscaledSize_);
}

void CWWidgetExtension::setScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    resize(unscaledSize_ * scale);
}

void CWWidgetExtension::setAlpha(double alpha)
{
    if (alpha == alpha_)
        return;
    alpha_ = alpha;
    if (!effect_) {
        effect_ = new QGraphicsOpacityEffect();
        setGraphicsEffect(effect_);
    }
    effect_->setOpacity(alpha);
    // Whole, the layer is drawn as it is. Turning the effect off drops the picture of the last
    // partly faded frame, which Qt otherwise keeps when the page is left mid-fade (3.6 MB for a
    // full-window layer).
    effect_->setEnabled(alpha < 1.0);
}

std::string CWWidgetExtension::withBorderImage(const std::string& sheet, const std::string& path)
{
    static const boost::regex pattern("(border-image: url)(.*?)(;)");
    return rewriteDeclaration(sheet, pattern, "border-image: url", "(" + path + ")");
}

std::string CWWidgetExtension::withBackgroundColor(const std::string& sheet, const QColor& color)
{
    // Qt's parser wants "rgba" for four components (with "rgb" it warns on every parse). An "rgb"
    // declaration written earlier is rewritten too: the pattern's tail takes the "a(...)".
    static const boost::regex pattern("(background-color: rgb)(.*?)(;)");
    std::ostringstream value;
    value << "a(" << color.red() << ", " << color.green() << ", " << color.blue() << ", ";
    // An rgba alpha of 0 or 1 is read as a fraction of 255, so 1 (of 255) is written as one.
    if (color.alpha() == 1)
        value << "0.004";
    else
        value << color.alpha();
    value << ")";
    return rewriteDeclaration(sheet, pattern, "background-color: rgb", value.str());
}

void CWWidgetExtension::setBorderImage(std::string path)
{
    setStyleSheet(QString::fromStdString(withBorderImage(styleSheet().toStdString(), path)));
}

void CWWidgetExtension::setBackgroundColor(QColor color)
{
    setStyleSheet(QString::fromStdString(withBackgroundColor(styleSheet().toStdString(), color)));
}

namespace {

// A layer repainted this often without a change keeps its drawing as a picture: a shine strip or
// an animation over it repaints it at every step, and the style sheet's drawing is the dear part.
const int kPaintsBeforeCache = 3;
// Larger layers are drawn each time rather than held (bytes of the picture).
const qint64 kMaxCacheBytes = 1024 * 1024;

// Layers that draw the same picture (every button of a kind has the same faces) hold one copy
// of it: a shine's steps then read one picture for all the buttons, and it is held once.
SamePixelsPool<QPixmap>& layerPictures()
{
    static SamePixelsPool<QPixmap> pool;
    return pool;
}

} // namespace

bool CWWidgetExtension::event(QEvent* event)
{
    switch (event->type()) {
    // Whatever changes what the style sheet draws: the sheet, the size, the state it matches on.
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::Resize:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::LayoutDirectionChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::ScreenChangeInternal:
        cache_ = QPixmap();
        paintsSinceChange_ = 0;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CWWidgetExtension::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (cache_.isNull() && ++paintsSinceChange_ >= (keepsAtOnce_ ? 1 : kPaintsBeforeCache) && !pixels.isEmpty() &&
        qint64(pixels.width()) * pixels.height() * 4 <= kMaxCacheBytes) {
        cache_ = QPixmap(pixels);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter cachePainter(&cache_);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &cachePainter, this);
        cachePainter.end();
        cache_ = layerPictures().shared(cache_);
    }
    QPainter painter(this);
    if (!cache_.isNull()) {
        // The kept drawing needs no style option (whose set-up copies the palette and the font's
        // metrics at every paint).
        painter.drawPixmap(0, 0, cache_);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
