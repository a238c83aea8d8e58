/*
 * Builds the widget trees of the tutorial pages at fixed coordinates on a 1280 by 730 form,
 * without layouts. Small helpers create named widgets, labels and the bottom bar; the setup
 * functions combine them and store the pointers other code needs in the form record. The widgets
 * belong to their Qt parents, so a record's pointers hold only while its form lives, and a second
 * setup on one form would add a second set of children.
 */
#include "UI/Tut/TutForms.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/StyleSheetUrl.h"

namespace TutForms {
namespace {

const char* const kBarText = "color: #9c9faa; font: 15pt \"Microsoft YaHei\";";

void setupForm(QWidget* form, const char* name)
{
    form->setObjectName(name);
    form->resize(1280, 730);
    form->setWindowTitle(QCoreApplication::translate(name, "Form"));
}

// The sheet is wrapped in an id selector so that it styles this widget alone; bare declarations
// would also apply to the children placed on it. An empty sheet leaves the widget unstyled, as for
// the pure containers.
QWidget* plain(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& sheet = QString())
{
    QWidget* w_ = new QWidget(parent);
    w_->setObjectName(name);
    w_->setGeometry(x, y, w, h);
    if (!sheet.isEmpty())
        w_->setStyleSheet(QString("#%1 { %2 }").arg(name, sheet));
    return w_;
}

QString borderImage(const char* path)
{
    return "border-image: " + styleSheetUrl(path) + ";";
}

QLabel* imageLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const char* image)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    if (image)
        l->setStyleSheet(QString("#%1 { %2 }").arg(name, borderImage(image)));
    return l;
}

QLabel* textLabel(QWidget* parent, const char* context, const char* name, int x, int y, int w, int h,
                  const char* text)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(kBarText);
    l->setText(text && *text ? QCoreApplication::translate(context, text) : QString());
    return l;
}

// The bottom bar: page text and main button.
void bottomBar(QWidget* form, const char* context, int y, int height, int alpha, const char* text,
               QWidget*& widget, QLabel*& label, CWGeneralButton*& btn)
{
    // The three references fill the caller's record. Label and button are children of the bar, so
    // their positions count from its corner: with y 580, the button at 59 appears at 639 on the
    // form.
    widget = plain(form, "widget", 0, y, 1280, height, QString("background-color: rgba(0, 0, 0, %1);").arg(alpha));
    label = textLabel(widget, context, "label", 106, 28, 900, 30, text);
    btn = new CWGeneralButton(widget);
    btn->setObjectName("btn");
    btn->setGeometry(1088, 59, 136, 35);
}

} // namespace

void WidgetTutPages::setupUi(QWidget* form)
{
    setupForm(form, "WidgetTutPages");
    pageContainer = plain(form, "pageContainer", 0, 0, 1280, 730);
    stackedWidget = new QStackedWidget(pageContainer);
    stackedWidget->setObjectName("stackedWidget");
    stackedWidget->setGeometry(0, 0, 1280, 730);
}

void WidgetTutRegister::setupUi(QWidget* form)
{
    setupForm(form, "WidgetTutRegister");
    container = plain(form, "container", 0, 0, 1280, 730, "background-color: rgba(0, 0, 0, 20);");
    // Centred by hand: 360 + 560 + 360 is 1280 and 236 + 258 + 236 is 730. The edit and the button
    // are centred across it the same way, so a new width needs new offsets for them.
    inputWidget = plain(container, "inputWidget", 360, 236, 560, 258, borderImage(":/newLauncher/tutorial/name_bg.png"));
    usernameEdit = new QLineEdit(inputWidget);
    usernameEdit->setObjectName("usernameEdit");
    usernameEdit->setGeometry(80, 87, 400, 71);
    usernameEdit->setStyleSheet("background: transparent; border: none; font: 20pt \"Microsoft YaHei\"; color: #9c9faa;");
    usernameEdit->setMaxLength(8);
    usernameEdit->setAlignment(Qt::AlignCenter);
    confirmBtn = new CWGeneralButton(inputWidget);
    confirmBtn->setObjectName("confirmBtn");
    confirmBtn->setGeometry(214, 190, 132, 45);
}

void WidgetTutSelfAssessment::setupUi(QWidget* form)
{
    const char* ctx = "WidgetTutSelfAssessment";
    setupForm(form, ctx);
    witch = imageLabel(form, "witch", 730, 10, 573, 626, ":/newLauncher/tutorial/nv.png");
    bottomBar(form, ctx, 575, 118, 140, "“继承者”，欢迎来到这个世界，请告诉我你的实战经验。。", widget, label, btn);
    // The four arrays run in parallel: index i ties an object name to the record member it fills,
    // through a pointer to that member. Another row needs an entry in each array and a higher loop
    // bound.
    const char* btnNames[] = {"btn1", "btn2", "btn3", "btn4"};
    const char* bgNames[] = {"bg1", "bg2", "bg3", "bg4"};
    CWButtonExtension** btns[] = {&btn1, &btn2, &btn3, &btn4};
    QWidget** bgs[] = {&bg1, &bg2, &bg3, &bg4};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 175, 255, 335 and 415; the height of 72 leaves gaps of 8, and the last row
        // ends at 487, clear of the bar at 575. Background and button share one rectangle, so the
        // buttons must be raised after the backgrounds.
        const int y = 175 + 80 * i;
        *bgs[i] = plain(form, bgNames[i], 198, y, 618, 72, "background-color: rgba(0, 0, 0, 150);");
        CWButtonExtension* b = new CWButtonExtension(form);
        b->setObjectName(btnNames[i]);
        b->setGeometry(198, y, 618, 72);
        *btns[i] = b;
    }
    // Later raised lies above.
    for (QWidget* w : {static_cast<QWidget*>(bg3), bg1, bg4, bg2, static_cast<QWidget*>(btn4),
                       static_cast<QWidget*>(btn1), static_cast<QWidget*>(btn2), static_cast<QWidget*>(btn3),
                       static_cast<QWidget*>(witch), widget})
        w->raise();
}

void setupStory(StoryForm kind, WidgetTutStory& ui, QWidget* form)
{
    const char* ctx = "WidgetTutTransition";
    // Transition's values are the defaults, which the other kinds replace. The texts are also the
    // translation lookup keys, so changing one, even its trailing spaces, makes an existing
    // translation miss.
    const char* text = "无论你是初临战场还是身经百战，训练营都是你熟悉这个世界的最佳场所...";
    const char* bgImage = ":/newLauncher/tutorial/intro1.png";
    switch (kind) {
    case StoryForm::Transition:
        break;
    case StoryForm::FirstGame:
        ctx = "WidgetTutTransition1";
        text = "那么现在开始我们的第一场战斗吧，完成战斗，你将获得这个世界的第一份奖励！！       ";
        bgImage = ":/newLauncher/tutorial/intro2.png";
        break;
    case StoryForm::SecondTraining:
        ctx = "WidgetTutSecondTraining";
        text = "非常好！现在开始我们的第二场战斗吧，通过战斗你可以全面了解这个世界，游戏完后可获得第二份奖励！！       ";
        bgImage = ":/newLauncher/tutorial/intro3.png";
        break;
    case StoryForm::Finish:
        ctx = "WidgetTutFinish";
        text = "恭喜你顺利完成第一场战斗!!";
        bgImage = ":/newLauncher/tutorial/intro2.png";
        break;
    case StoryForm::End:
        ctx = "WidgetTutEnd";
        text = "接下来你将正式开始你的旅程。这些是游戏大厅的主要功能。";
        bgImage = nullptr;
        break;
    }
    setupForm(form, ctx);

    if (kind == StoryForm::End) {
        const QString dim = "background-color: rgba(0, 0, 0, 150);";
        // The four dim panels (bg, bg00, bg01, bg02) do not overlap, so none darkens another, and
        // they leave two openings: x 0 to 87, y 0 to 96 around widget_2, and x 0 to 209, y 181 to
        // 513 around widget_3 and widget_4. Moving an outline means resizing the panels beside it.
        QWidget* bg02 = plain(form, "bg02", 0, 513, 209, 178, dim);
        ui.bg = plain(form, "bg", 209, 0, 1071, 691, dim);
        ui.witch = imageLabel(form, "witch", 750, 10, 573, 626, ":/newLauncher/tutorial/nv.png");
        bottomBar(form, ctx, 580, 111, 180, text, ui.widget, ui.label, ui.btn);
        QWidget* outlines[] = {
            plain(form, "widget_2", 7, 16, 80, 80, borderImage(":/newLauncher/tutorial/player_outline.png")),
            plain(form, "widget_3", 6, 181, 202, 272, borderImage(":/newLauncher/tutorial/menu_outline.png")),
            plain(form, "widget_4", 6, 462, 202, 51, borderImage(":/newLauncher/tutorial/training_outline.png")),
            plain(form, "hint1", 216, 28, 236, 48, borderImage(":/newLauncher/tutorial/hint_player.png")),
            plain(form, "hint2", 216, 285, 205, 48, borderImage(":/newLauncher/tutorial/hint_game.png")),
            plain(form, "hint3", 216, 463, 234, 48, borderImage(":/newLauncher/tutorial/hint_training.png")),
            plain(form, "bg00", 87, 0, 122, 181, dim),
            plain(form, "bg01", 0, 96, 87, 85, dim),
        };
        bg02->raise();
        ui.bg->raise();
        ui.witch->raise();
        ui.widget->raise();
        // The hints begin at x 216, inside ui.bg, so they are raised after it; otherwise the
        // dimming would cover them.
        for (QWidget* w : outlines)
            w->raise();
        return;
    }

    ui.bg = plain(form, "bg", 0, 96, 1280, 577, borderImage(bgImage));
    ui.witch = imageLabel(form, "witch", 750, 10, 573, 626, ":/newLauncher/tutorial/nv.png");
    bottomBar(form, ctx, 580, 111, 180, text, ui.widget, ui.label, ui.btn);
    if (kind == StoryForm::FirstGame || kind == StoryForm::SecondTraining) {
        const bool second = kind == StoryForm::SecondTraining;
        if (second) {
            // The longer text wraps inside 821 by 61 and ends at x 927, before btnSkip at 940.
            // With the bar's default width of 900 it would reach 1006, and its lower line could
            // run under that button.
            ui.label->resize(821, 61);
            ui.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            ui.label->setWordWrap(true);
        }
        // The reward row overlaps the label's rectangle in both forms and shows above it because
        // it is created later. With the wrapped text it sits lower, at y 54 instead of 28.
        ui.wgtReward = second ? plain(ui.widget, "wgtReward", 180, 54, 361, 30)
                              : plain(ui.widget, "wgtReward", 800, 28, 331, 30);
        imageLabel(ui.wgtReward, "label_7", 70, 0, 30, 30, ":/newLauncher/tutorial/exp.png");
        textLabel(ui.wgtReward, ctx, "label_5", 105, 0, 91, 30, "经验+");
        ui.lblExpValue = textLabel(ui.wgtReward, ctx, "lblExpValue", 160, 0, 41, 30, second ? "90" : "80");
        imageLabel(ui.wgtReward, "label_4", 205, 0, 30, 30, ":/newLauncher/tutorial/gold.png");
        textLabel(ui.wgtReward, ctx, "label_6", 245, 0, second ? 101 : 81, 30, "金币+");
        ui.lblGoldValue = textLabel(ui.wgtReward, ctx, "lblGoldValue", 300, 0, 41, 30, second ? "90" : "80");
        ui.btnSkip = new CWGeneralButton(ui.widget);
        ui.btnSkip->setObjectName("btnSkip");
        ui.btnSkip->setGeometry(940, 59, 136, 35);
    }
    // The witch reaches down to y 636 and the bar starts at 580, so the bar is raised last to
    // cover her lower edge. Reward row and skip button are its children and rise with it.
    ui.bg->raise();
    ui.witch->raise();
    ui.widget->raise();
}

} // namespace TutForms
