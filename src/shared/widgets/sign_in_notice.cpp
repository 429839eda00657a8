/*
 * Sets a login glyph beside a column of two labels, the caller's message and the fixed hint under
 * it. The constructor fills both, and the accessors read the texts back from the labels.
 */
#include "shared/widgets/sign_in_notice.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SignInNotice::SignInNotice(const QString &message, Color messageColor, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SignInNotice"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *glyph = new QLabel(this);
    glyph->setPixmap(MaterialIcons::icon(QStringLiteral("login"), toQColor(messageColor), 16).pixmap(16, 16));
    glyph->setFixedSize(16, 16);
    // Keeps the glyph level with the start of the message when the text column grows taller than
    // it.
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_message = plainTextLabel(message, fontPx(13, QFont::DemiBold), messageColor, this, true);
    m_where = plainTextLabel(kWhere, fontPx(12.5), AppColors::textSecondary(), this, true);
    column->addWidget(m_message);
    column->addWidget(m_where);
    // Spare height goes below the hint, so the labels stay together.
    column->addStretch(1);
    row->addLayout(column, 1);
    // Maximum makes the size hint the tallest the notice gets from a layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString SignInNotice::message() const
{
    return m_message->text();
}

QString SignInNotice::where() const
{
    return m_where->text();
}
