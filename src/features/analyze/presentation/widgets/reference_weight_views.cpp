/*
 * Builds a column widget that names a source verse, a mode and the references weighed over it. The
 * constructor stores the arguments, reduces their references through withoutRepeats, then adds a
 * row with the back button and title, a line for the mode and a line per kept reference. The
 * stored arguments keep the full list, so args() and shownRefs() can differ in length.
 */
#include "features/analyze/presentation/widgets/reference_weight_views.h"

#include "features/bible/presentation/widgets/bible_passage_picker_views.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString weightViewTypeLabel(ReferenceType type)
{
    // A type whose label is empty is shown by its type name instead.
    const QString label = referenceTypeLabels().value(type).label;
    return label.isEmpty() ? referenceTypeName(type) : label;
}

QToolButton *weightViewIconButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(MaterialIcons::icon(icon, toQColor(AppColors::primary()), 20));
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    // The button is also the connection's context, so the callback is dropped with it. An empty
    // onTap is skipped because calling an empty std::function throws.
    QObject::connect(button, &QToolButton::clicked, button, [onTap] {
        if (onTap) {
            onTap();
        }
    });
    return button;
}

QLabel *weightViewText(const QString &text, int px, int weight, Color color, QWidget *parent)
{
    QLabel *label = pickerLabel(text, px, weight, color, parent);
    label->setWordWrap(true);
    return label;
}

// The back control and the title on one row.
QVBoxLayout *weightViewColumn(QWidget *view, const QString &title, std::function<void()> onBack, QToolButton **back)
{
    // Passing the view installs the layout on it, so the view must not have a layout yet.
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    *back = weightViewIconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), std::move(onBack), view);
    row->addWidget(*back);
    row->addWidget(weightViewText(title, 16, QFont::Bold, AppColors::text(), view), 1);
    column->addLayout(row);
    return column;
}

} // namespace

QList<MultiRefInput> MultiReferenceWeightView::withoutRepeats(const QList<MultiRefInput> &refs)
{
    QList<MultiRefInput> kept;
    for (const MultiRefInput &ref : refs) {
        // Comparing with the kept entries makes the first occurrence win and keeps the order.
        // Either test is enough: two entries labelled "John 3:16" collapse to one even if their
        // verse numbers differ.
        const bool repeat = std::any_of(kept.cbegin(), kept.cend(), [&ref](const MultiRefInput &earlier) {
            return earlier.label == ref.label
                || (earlier.bookId == ref.bookId && earlier.chapter == ref.chapter && earlier.verse == ref.verse
                    && earlier.verseEnd == ref.verseEnd);
        });
        if (!repeat) {
            kept.append(ref);
        }
    }
    return kept;
}

// The references are read from m_args, since the parameter has been moved from by then. This
// relies on m_args being declared before m_shown.
MultiReferenceWeightView::MultiReferenceWeightView(
    MultiReferenceWeightArgs args, std::function<void()> onBack, QString key, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_shown(withoutRepeats(m_args.refs))
{
    setObjectName(key.isEmpty() ? QStringLiteral("MultiReferenceWeightView") : key);
    QVBoxLayout *column = weightViewColumn(this, m_args.sourceRef, std::move(onBack), &m_back);
    column->addWidget(weightViewText(m_args.mode, 12, QFont::DemiBold, AppColors::textMuted(), this));
    for (const MultiRefInput &ref : m_shown) {
        column->addWidget(weightViewText(
            ref.label + QStringLiteral(" \u00B7 ") + weightViewTypeLabel(ref.type), 13, QFont::Normal, AppColors::textSecondary(), this));
    }
    // The stretch takes the spare height, so the lines stay together at the top.
    column->addStretch(1);
}
