/*
 * Builds a small tip: a dark, translucent container holding one centred label, which is the only
 * place the text is kept, so the setter writes to it and the getter reads it back.
 */
#include "UI/Chat/CWGroupHeaderTips.h"

#include <QCoreApplication>
#include <QLabel>

CWGroupHeaderTips::CWGroupHeaderTips(QWidget* parent) : CWBaseTips(parent)
{
    setObjectName("CWGroupHeaderTips");
    resize(94, 25);
    setWindowTitle(QCoreApplication::translate("CWGroupHeaderTips", "CWGroupHeaderTips"));
    QWidget* container = new QWidget(this);
    container->setObjectName("container");
    // The container is larger than the 94 by 25 set above, so its background fills the whole tip
    // and the overhang is clipped.
    container->setGeometry(0, 0, 101, 41);
    container->setAttribute(Qt::WA_StyledBackground, true);
    container->setStyleSheet("background-color: rgba(23, 3, 11, 204);");
    lblContent_ = new QLabel(container);
    lblContent_->setObjectName("lblContent");
    lblContent_->setGeometry(0, 0, 55, 25);
    lblContent_->setStyleSheet("font: 12px \"微软雅黑\";\ncolor: #a4a5b1;");
    lblContent_->setAlignment(Qt::AlignCenter);
    lblContent_->setText(QCoreApplication::translate("CWGroupHeaderTips", "直 播"));
}

CWGroupHeaderTips::~CWGroupHeaderTips() = default;

void CWGroupHeaderTips::setText(const QString& text)
{
    lblContent_->setText(text);
}

QString CWGroupHeaderTips::text() const
{
    return lblContent_->text();
}
