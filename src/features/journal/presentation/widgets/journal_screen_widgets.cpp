/*
 * Builds and paints the small controls of the journal screen: a search box, kind filter tabs, a
 * floating new-entry button and an empty state that can be pulled to refresh. Each takes its
 * callbacks at construction and reports taps or pulls through them, leaving the reaction to its
 * owner. The tabs are derived from the entries passed in, and a tap passes a kind, or nullopt for
 * "All", to the caller without altering the highlighted tab. Painted parts read AppColors on every
 * paint, so a repaint is enough to pick up changed colours there.
 */
#include "features/journal/presentation/widgets/journal_screen_widgets.h"

#include "features/journal/application/journal_screen_rules.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/pull_to_refresh_area.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// ---- JournalSearchField ----

JournalSearchField::JournalSearchField(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalSearchField"));
    setFixedHeight(46);
    auto *row = new QHBoxLayout(this);
    // The 40 px on the left keeps typed text clear of the search icon, which paintEvent draws from
    // x = 12 to 32.
    row->setContentsMargins(40, 0, 4, 0);
    row->setSpacing(0);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Search entries…"));
    m_field->setFrame(false);
    m_field->setFont(fontPx(14));
    // HexArgb writes the colour as #AARRGGBB, so its alpha survives into the style sheet. The
    // colour is read once, here, not on each paint.
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(toQColor(AppColors::text()).name(QColor::HexArgb)));
    // The border belongs to this widget but the focus belongs to the child field, so focus changes
    // have to be watched from here.
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_clear = new SearchClearButton(m_field, {}, 18, this);
    row->addWidget(m_clear);
}

// Repaints the frame when the field gains or loses focus, then hands the event on so that the
// field still processes it.
bool JournalSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void JournalSearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_field->hasFocus();
    painter.setPen(QPen(toQColor(focused ? AppColors::primary() : AppColors::border()), focused ? 1.5 : 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // The 0.75 inset is half the 1.5 px focused pen; without it the outer half of the stroke would
    // be clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    MaterialIcons::paint(
        painter, QRectF(12, (height() - 20) / 2.0, 20, 20), QStringLiteral("search"), toQColor(AppColors::textMuted()), 20);
}

// ---- _KindTab ----

_KindTab::_KindTab(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("_KindTab"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
}

// Measures in bold even for an unselected tab, which is drawn in the lighter DemiBold, so the
// width does not depend on selection. A label 30.2 px wide gives 31 + 4 = 35.
QSize _KindTab::sizeHint() const
{
    const QFont font = fontPx(13.5, QFont::Bold);
    return QSize(int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_label))) + 4, 30);
}

void _KindTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontPx(13.5, m_selected ? QFont::Bold : QFont::DemiBold));
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textSecondary()));
    // The bottom 2.5 px are left out in both states, so the label sits at the same height with or
    // without the underline.
    painter.drawText(QRectF(0, 0, width(), height() - 2.5), Qt::AlignCenter, m_label);
    if (m_selected) {
        painter.fillRect(QRectF(0, height() - 2.5, width(), 2.5), toQColor(AppColors::primary()));
    }
}

void _KindTab::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tab does nothing, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

// ---- JournalKindTabs ----

JournalKindTabs::JournalKindTabs(const QList<JournalEntry> &entries, std::optional<JournalEntryKind> selected,
    std::function<void(std::optional<JournalEntryKind>)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalKindTabs"));
    const QList<JournalEntryKind> kinds = journalPresentKinds(entries);
    // With no kinds or just one there is nothing to filter, so the widget collapses to zero height
    // and m_tabs stays empty.
    if (kinds.size() < 2) {
        setFixedHeight(0);
        return;
    }
    setFixedHeight(30);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    outer->addWidget(scroll);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto add = [&](const QString &label, std::optional<JournalEntryKind> kind) {
        // Comparing optionals makes "All" selected when selected is nullopt, since two empty
        // optionals are equal. The tap handler copies onSelect and kind because it outlives this
        // constructor.
        auto *tab = new _KindTab(
            label, selected == kind, [onSelect, kind] { onSelect(kind); }, row);
        m_tabs.append(tab);
        layout->addWidget(tab);
    };
    add(QStringLiteral("All"), std::nullopt);
    for (const JournalEntryKind kind : kinds) {
        add(JournalEntryKindMeta::label(kind), kind);
    }
    layout->addStretch(1);
    // QScrollArea takes ownership of row here; its layout is already in place, as Qt requires for
    // the contents to show.
    scroll->setWidget(row);
}

// ---- JournalNewEntryFab ----

JournalNewEntryFab::JournalNewEntryFab(std::function<void()> onPress, QWidget *parent)
    : QWidget(parent)
    , m_onPress(std::move(onPress))
{
    setObjectName(QStringLiteral("JournalNewEntryFab"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("New Entry"));
    // Sizes itself up front, so it has its full size even when no layout manages it.
    resize(sizeHint());
}

QSize JournalNewEntryFab::sizeHint() const
{
    const QFont font = fontPx(14, QFont::DemiBold);
    // Adds left padding 20, icon 24, gap 8 and right padding 20 to the text. The first three make
    // the 52 at which paintEvent starts the label, so these numbers must change together.
    return QSize(int(std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("New Entry")))) + 20 + 24 + 8 + 20, 56);
}

void JournalNewEntryFab::press()
{
    if (m_onPress) {
        m_onPress();
    }
}

void JournalNewEntryFab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    // The shadow goes first and reaches the bottom edge, while the body stops 3 px short and
    // leaves a strip of it visible. Icon and label therefore centre on height() - 3: at 56 px the
    // icon's top is (56 - 3 - 24) / 2 = 14.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 3, -1, 0), 16, 16);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -3), 16, 16);
    const QColor ink = toQColor(legibleOn(AppColors::primary()));
    MaterialIcons::paint(painter, QRectF(20, (height() - 3 - 24) / 2.0, 24, 24), QStringLiteral("add"), ink, 24);
    painter.setPen(ink);
    painter.setFont(fontPx(14, QFont::DemiBold));
    painter.drawText(QRectF(52, 0, width() - 52 - 16, height() - 3), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("New Entry"));
}

void JournalNewEntryFab::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        press();
    }
}

// ---- JournalRefreshableEmptyState ----

JournalRefreshableEmptyState::JournalRefreshableEmptyState(
    const QString &message, std::function<Task<>()> onRefresh, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    setObjectName(QStringLiteral("JournalRefreshableEmptyState"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(nullptr);
    m_pull = new PullToRefreshArea(m_scroll, {}, this);
    // The refresh callback returns a Task, so it is set here while the constructor's callback
    // argument stays empty.
    m_pull->setAwaitedRefresh(std::move(onRefresh));
    outer->addWidget(m_pull);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 24);
    column->addWidget(new DrawerUtilityEmptyState(message), 0, Qt::AlignTop);
    // The stretch takes up the spare height, keeping the message at the top.
    column->addStretch(1);
    m_scroll->setWidget(content);
}
