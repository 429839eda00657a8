/*
 * Builds a static settings section with a header and one painted row for each entry that
 * keyboardShortcuts() returns. Rows are plain widgets that paint themselves from their own
 * KeyboardShortcut copy, and the column layout stacks them. Size hint and painting measure with
 * the same two font helpers, so a font or padding change reaches both.
 */
#include "features/settings/presentation/widgets/keyboard_shortcuts_section.h"

#include "features/settings/presentation/widgets/settings_section_header.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kShortcutRowHeight = 40.0;
constexpr double kShortcutCapPadX = 8.0;
constexpr double kShortcutCapHeight = 26.0;

QFont shortcutActionFont()
{
    return fontPx(15);
}

QFont shortcutKeysFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

KeyboardShortcutsSection::KeyboardShortcutsSection(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SettingsSectionHeader(QStringLiteral("KEYBOARD SHORTCUTS"), nullptr, this));
    for (const KeyboardShortcut &shortcut : keyboardShortcuts()) {
        auto *row = new KeyboardShortcutRow(shortcut, this);
        column->addWidget(row);
        // The section owns the rows as their Qt parent; m_rows only lists them in display order.
        m_rows.append(row);
    }
}

KeyboardShortcutRow::KeyboardShortcutRow(KeyboardShortcut shortcut, QWidget *parent)
    : QWidget(parent)
    , m_shortcut(std::move(shortcut))
{
    setAccessibleName(keyboardShortcutSpoken(m_shortcut));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize KeyboardShortcutRow::sizeHint() const
{
    // The 24 px exceed the 17 px that painting takes between the texts (16 of gap, 1 at the right
    // edge), so nothing is elided at this width. With keys 50 wide and an action of 100, the hint
    // is 190, the cap starts at 123 and the action gets 107.
    const double caps = QFontMetricsF(shortcutKeysFont()).horizontalAdvance(m_shortcut.keys) + 2 * kShortcutCapPadX;
    const double action = QFontMetricsF(shortcutActionFont()).horizontalAdvance(m_shortcut.action);
    return QSize(int(std::ceil(action + 24 + caps)), int(kShortcutRowHeight));
}

QSize KeyboardShortcutRow::minimumSizeHint() const
{
    return QSize(160, int(kShortcutRowHeight));
}

void KeyboardShortcutRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont keysFont = shortcutKeysFont();
    const double capWidth = QFontMetricsF(keysFont).horizontalAdvance(m_shortcut.keys) + 2 * kShortcutCapPadX;
    const QRectF cap(width() - capWidth - 1, (height() - kShortcutCapHeight) / 2.0, capWidth, kShortcutCapHeight);
    paintOutlinedBox(painter, cap, toQColor(AppColors::surfaceLight()), 6);
    painter.setFont(keysFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(cap, Qt::AlignCenter, m_shortcut.keys);

    const QFont actionFont = shortcutActionFont();
    painter.setFont(actionFont);
    painter.setPen(toQColor(AppColors::textSecondary()));
    // Clamped because a cap wider than the row would make the room negative; the action then
    // shrinks to nothing while the keys stay whole.
    const double room = std::max(0.0, cap.left() - 16);
    painter.drawText(QRectF(0, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(actionFont).elidedText(m_shortcut.action, Qt::ElideRight, room));
    painter.setPen(QPen(toQColor(AppColors::border()), 0.5));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}
