/*
 * Builds settings rows from an optional icon, a title block and something at the right edge. One
 * kind can be pressed as a whole and tints itself on hover or press; the other is a passive frame
 * around a switch, which alone holds the value. Both share the same helpers for icon, title and
 * size policy. The helpers' labels let mouse events through, so a press on the text lands on the
 * row beneath. Theme colours given to labels and icons are read during construction, while the
 * painted parts read them at each repaint.
 */
#include "features/settings/presentation/widgets/settings_rows.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kRowsIconSize = 20;
constexpr int kRowsIconGap = 14;
constexpr int kRowsBadgeGap = 8;
constexpr int kRowsChevronSize = 18;
constexpr int kRowsChevronGap = 6;
constexpr int kRowsRowPadY = 14;
constexpr int kRowsToggleRowPadY = 8;
constexpr int kRowsSubtitleGap = 2;
constexpr double kRowsTintRadius = 12;

QFont titleFontRows()
{
    return fontPx(16, QFont::DemiBold);
}

QFont subtitleFontRows()
{
    return fontPx(13);
}

QFont badgeFontRows()
{
    return fontPx(12, QFont::DemiBold);
}

QLabel *rowTitleRows(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Together with the row's height-for-width policy, this lets the row grow for the extra lines.
    label->setFont(titleFontRows());
    // A narrow window wraps a long title instead of pushing the switch out of view.
    label->setWordWrap(true);
    setTextColor(label, AppColors::text());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The title block: the title (with the badge when given) over the optional subtitle.
QWidget *titleBlockRows(QLabel *title, SettingsBadge *badge, const QString &subtitle, QWidget *parent)
{
    // The caller's title and badge become children of this block when the layout takes them in, so
    // the block owns them from then on.
    auto *block = new QWidget(parent);
    block->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowsSubtitleGap);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kRowsBadgeGap);
    line->addWidget(title, 0);
    if (badge) {
        line->addWidget(badge, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width, which keeps the badge right after the title instead of at
    // the far edge.
    line->addStretch(1);
    column->addLayout(line);
    // An empty subtitle adds no widget, so the column has no stray gap and the title stays centred
    // against the icon.
    if (!subtitle.isEmpty()) {
        auto *line = new ElidedTextLabel(subtitle, subtitleFontRows(), toQColor(AppColors::textMuted()), 1, 1.2, block);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(line);
    }
    // Takes up the row's free width, which pushes the trailing widget, chevron or switch to the
    // right edge.
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return block;
}

} // namespace

QSizePolicy settingsRowPolicy()
{
    // As tall as the row's content at its width, so a wrapped title makes the row taller.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    return policy;
}

QLabel *settingsRowIcon(const QString &name, QWidget *parent)
{
    // Null tells the caller there is no icon; it then leaves out the gap as well, and the title
    // starts at the row's left edge.
    if (name.isEmpty()) {
        return nullptr;
    }
    auto *icon = new QLabel(parent);
    icon->setFixedSize(kRowsIconSize, kRowsIconSize);
    // The glyph is coloured when the picture is made, so the label keeps that colour until it is
    // given another picture.
    icon->setPixmap(MaterialIcons::icon(name, toQColor(AppColors::textSecondary()), kRowsIconSize).pixmap(kRowsIconSize, kRowsIconSize));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

QLabel *settingsTrailingText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontPx(14));
    setTextColor(label, AppColors::textSecondary());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// ---- SettingsBadge ----

SettingsBadge::SettingsBadge(const QString &text, QWidget *parent)
    : PaintedTextWidget(text, parent)
{
    setFont(badgeFontRows());
    // The badge may be narrower than its hint but not wider, so it gives way in a tight row and
    // its text is elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize SettingsBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The 16 and 8 are the padding of 8 at each side and 4 above and below that paintEvent() takes
    // off again, so the numbers must change together. Rounding up keeps text 30.2 wide from being
    // elided: it gets 31 plus 16, 47 in all.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + 16, int(std::ceil(metrics.height())) + 8);
}

void SettingsBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Moved in by half a pixel so that a one-pixel outline falls on whole pixels and stays inside
    // the widget.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::NoBrush, 8);
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::textSecondary()));
    const QFontMetricsF metrics(font());
    const QRectF inner = QRectF(rect()).adjusted(8, 4, -8, -4);
    painter.drawText(inner, Qt::AlignCenter, metrics.elidedText(m_text, Qt::ElideRight, inner.width()));
}

// ---- SettingsRow ----

void SettingsRow::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(title);
}

SettingsRow::SettingsRow(Options options, QWidget *parent)
    : PaintedPressable(parent)
    , m_title(options.title)
    , m_icon(options.icon)
    , m_subtitle(options.subtitle)
{
    setObjectName(options.title);
    setSizePolicy(settingsRowPolicy());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, kRowsRowPadY, 0, kRowsRowPadY);
    row->setSpacing(0);
    if (QLabel *icon = settingsRowIcon(options.icon, this)) {
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addSpacing(kRowsIconGap);
    }
    // Kept as a member because setTitle() changes the label's text later.
    m_titleLabel = rowTitleRows(options.title, this);
    if (!options.badge.isEmpty()) {
        m_badge = new SettingsBadge(options.badge, this);
    }
    row->addWidget(titleBlockRows(m_titleLabel, m_badge, options.subtitle, this), 1);
    if (options.trailing) {
        m_trailing = options.trailing;
        // The row becomes the parent, so the widget handed in through the options is deleted with
        // it.
        m_trailing->setParent(this);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
    // Worked out before the callback is moved away below; testing options.onTap after that move
    // would be unreliable.
    const bool tappable = bool(options.onTap);
    // The chevron promises an action, so a row without a callback gets none even when the option
    // asks for it.
    if (tappable && options.chevron) {
        row->addSpacing(kRowsChevronGap);
        m_chevron = settingsRowIcon(QStringLiteral("chevron_right"), this);
        // The shared helper makes a larger icon in the secondary colour; size and picture are both
        // replaced here for a smaller, fainter arrow.
        m_chevron->setFixedSize(kRowsChevronSize, kRowsChevronSize);
        m_chevron->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kRowsChevronSize)
                                 .pixmap(kRowsChevronSize, kRowsChevronSize));
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    if (tappable) {
        // Only a row that does something joins the keyboard's tab order and is announced as a
        // button; an informative row stays out of both.
        setFocusPolicy(Qt::StrongFocus);
        setOnTap(std::move(options.onTap));
        markAsSemanticButton(this, options.title);
    }
}

void SettingsRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    // The tint depends on the hover flag, so a change has to ask for a repaint.
    update();
}

void SettingsRow::paintEvent(QPaintEvent *)
{
    // The row paints nothing at rest, and a row without an action gives no response to the
    // pointer.
    if (!hasAction() || !(pressed() || m_hovered)) {
        return;
    }
    QPainter painter(this);
    // The tint reaches 8 px past both sides and stops 2 px short of top and bottom: a row 400 by
    // 48 gives x from -8 to 408 and y from 2 to 46. A press wins over hover, with alpha 30 against
    // 12.
    paintFilledBox(
        painter, QRectF(rect()).adjusted(-8, 2, 8, -2), toQColor(AppColors::text().withAlpha(pressed() ? 30 : 12)), kRowsTintRadius);
}

// ---- SettingsToggleRow ----

SettingsToggleRow::SettingsToggleRow(Options options, QWidget *parent)
    : QWidget(parent)
    , m_title(options.title)
    , m_subtitle(options.subtitle)
{
    setObjectName(options.title);
    setSizePolicy(settingsRowPolicy());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, kRowsToggleRowPadY, 0, kRowsToggleRowPadY);
    row->setSpacing(0);
    if (QLabel *icon = settingsRowIcon(options.icon, this)) {
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addSpacing(kRowsIconGap);
    }
    // The title block takes all the stretch, and a toggle row passes null because it has no badge.
    row->addWidget(titleBlockRows(rowTitleRows(options.title, this), nullptr, options.subtitle, this), 1);
    // The switch gets the callback directly; the row adds no press handling, so only the switch
    // itself changes the value.
    m_switch = new SettingsSwitch(options.value, std::move(options.onChanged), this);
    // The switch is a separate widget from the title label, so it needs the title as its own name
    // for screen readers.
    m_switch->setAccessibleName(options.title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
}

bool SettingsToggleRow::value() const
{
    // Asked of the switch each time; the row keeps no copy that could fall out of step.
    return m_switch->value();
}
