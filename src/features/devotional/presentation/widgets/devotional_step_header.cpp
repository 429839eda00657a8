/*
 * Lays out a step's kicker and label as one column and picks one of two arrangements around it,
 * depending on whether a trailing view is given. The default kicker follows the language found at
 * the parent during construction.
 */
#include "features/devotional/presentation/widgets/devotional_step_header.h"

#include "l10n/devotional_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DevotionalStepHeader::DevotionalStepHeader(const QString &label, QWidget *trailing, std::optional<QString> kicker, QWidget *parent)
    : QWidget(parent)
    , m_labelText(label)
{
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    QFont kickerFont = fontPx(12, QFont::Bold);
    kickerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // Created without a parent because a widget takes only one top-level layout, and which one
    // that is gets decided below.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Only a missing kicker gets the default word; an empty string is kept as given.
    m_kicker = plainTextLabel(
        kicker.value_or(spanish ? QStringLiteral("LEER") : QStringLiteral("READ")), kickerFont, AppColors::primary(), this);
    m_label = new ElidedTextLabel(label, fontPx(13.5, QFont::DemiBold), toQColor(AppColors::textSecondary()), 2, 1.2, this);
    column->addWidget(m_kicker);
    column->addWidget(m_label);
    // Without a trailing view, equal stretches keep the column vertically centred in whatever
    // height the header gets.
    if (!trailing) {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addStretch(1);
        outer->addLayout(column);
        outer->addStretch(1);
        return;
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addLayout(column, 1);
    // The header takes ownership of the caller's view.
    trailing->setParent(this);
    row->addWidget(trailing);
}

QString DevotionalStepHeader::kickerText() const
{
    return m_kicker->text();
}
