/*
 * Shows a word's root family as a list of rows or as an orbit map, with a tab that switches
 * between the two. The list turns the family into a plan, builds one painted row per plan entry,
 * and pushes a word's page when a row other than the current word is tapped. The tab hands one
 * shared family object to both views and builds the map only when it is first asked for. Controls
 * that can be replaced from inside their own tap handler are hidden and deleted later, not at
 * once.
 */
#include "features/lexicon/presentation/widgets/root_family_views.h"

#include "features/lexicon/application/root_family_orbit.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"
#include "features/lexicon/presentation/widgets/lexicon_show_more_button.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFamilyRowHeight = 46;
constexpr double kFamilyCountWidth = 44;
constexpr double kFamilyBarHeight = 4;
constexpr double kFamilyMapRadius = 16;

// One pill of the List/Map switch.
class TogglePill : public PaintedPressable
{
public:
    TogglePill(const QString &label, const QString &icon, bool selected, const QString &accessible, QWidget *parent)
        : PaintedPressable(parent)
        , m_label(label)
        , m_icon(icon)
        , m_selected(selected)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, accessible);
        // The fill alone shows which pill is chosen, so the state is also given to assistive
        // technology.
        setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    }

    QSize sizeHint() const override
    {
        // The sum mirrors paintEvent: 10 px margin, 16 px icon, 6 px gap, the label, 10 px margin.
        // A 40 px label gives 82 px, and paintEvent leaves it 82 - 32 - 10 = 40 px again, so
        // change both together.
        return QSize(int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(m_label))) + 16 + 6 + 20, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const Color primary = AppColors::primary();
        painter.setPen(QPen(toQColor(m_selected ? primary : AppColors::border()), 1));
        painter.setBrush(m_selected ? QBrush(toQColor(primary)) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = toQColor(m_selected ? AppColors::background() : AppColors::textMuted());
        MaterialIcons::paint(painter, QRectF(10, 0, 16, height()), m_icon, ink, 16);
        painter.setFont(pillFont());
        painter.setPen(ink);
        painter.drawText(QRectF(10 + 16 + 6, 0, width() - 32 - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    static QFont pillFont() { return fontPx(12.5, QFont::Bold); }

    QString m_label;
    QString m_icon;
    bool m_selected;
};

} // namespace

// The pills only report a tap through the callback, even when the tapped one is already chosen.
// They never restyle themselves, since their selection is fixed when they are made; the owner
// shows a new choice by putting in a new ListMapToggle.
ListMapToggle::ListMapToggle(bool mapShown, std::function<void(bool)> onChanged, const QString &subject, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_list = new TogglePill(
        QStringLiteral("List"), QStringLiteral("format_list_bulleted"), !mapShown, subject + QStringLiteral(" list view"), this);
    m_map = new TogglePill(QStringLiteral("Map"), QStringLiteral("hub"), mapShown, subject + QStringLiteral(" map view"), this);
    m_list->setOnTap([onChanged] {
        if (onChanged) {
            onChanged(false);
        }
    });
    m_map->setOnTap([onChanged] {
        if (onChanged) {
            onChanged(true);
        }
    });
    row->addWidget(m_list);
    row->addWidget(m_map);
}

RootFamilyRow::RootFamilyRow(const RootFamilyRows::Row &row, const QFont &lemmaFont, double lemmaColumn, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
    , m_lemmaFont(lemmaFont)
    , m_lemmaColumn(lemmaColumn)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(row.accessibleLabel);
    // The row itself never takes taps: the pressable around it does.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize RootFamilyRow::sizeHint() const
{
    return QSize(360, kFamilyRowHeight);
}

void RootFamilyRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color surface = AppColors::surface();
    const Color highlight = accentOn(surface, 4.5);
    if (m_row.current) {
        painter.fillRect(rect(), toQColor(AppColors::primary().withOpacity(0.08)));
    }
    const double pad = 8;
    // Text gets the height above the bar: 46 - 4 - 12 = 30 px, drawn from y 4 to 34. The bar then
    // runs from 36 to 40, leaving 6 px below it.
    const double lineHeight = height() - kFamilyBarHeight - 12;
    // The lemma, scaled down (never up) to its column.
    QFont lemma = m_lemmaFont;
    const double natural = QFontMetricsF(lemma).horizontalAdvance(m_row.member.lemma);
    const double room = m_lemmaColumn - 8;
    // A 17 px lemma measuring 120 px in a 90 px room is redrawn at 17 * 90 / 120 = 12.75 px. The
    // shrinking stops at 8 px, so an extremely long lemma can still be wider than its room.
    if (natural > room && natural > 0) {
        setFontPx(lemma, std::max(8.0, fontPxOf(lemma) * room / natural));
    }
    painter.setFont(lemma);
    painter.setPen(toQColor(m_row.current ? highlight : AppColors::text()));
    const bool hebrew = m_row.member.id.startsWith(QLatin1Char('H'));
    QTextOption option(Qt::AlignVCenter | (hebrew ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(pad, 4, room, lineHeight), m_row.member.lemma, option);
    const double detailLeft = pad + m_lemmaColumn;
    // What the lemma and count columns leave over: at 360 px with a 98 px lemma column, 360 - 106
    // - 44 - 8 = 202 px. A narrow row would make this negative, hence the floor of zero; longer
    // detail is elided.
    const double detailWidth = std::max(0.0, width() - detailLeft - kFamilyCountWidth - pad);
    painter.setFont(fontPx(12.5));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(detailLeft, 4, detailWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(fontPx(12.5)).elidedText(m_row.detail, Qt::ElideRight, detailWidth));
    painter.setFont(fontPx(12.5, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(
        QRectF(width() - kFamilyCountWidth - pad, 4, kFamilyCountWidth, lineHeight), Qt::AlignRight | Qt::AlignVCenter, m_row.count);
    const QRectF track(pad, height() - kFamilyBarHeight - 6, width() - 2 * pad, kFamilyBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    painter.drawRoundedRect(track, kFamilyBarHeight / 2, kFamilyBarHeight / 2);
    // A fraction of 0.25 on a 344 px track fills 86 px. At zero the fill is skipped and the bare
    // track shows.
    if (m_row.fraction > 0) {
        painter.setBrush(toQColor(m_row.current ? highlight : AppColors::primary().withOpacity(0.45)));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * m_row.fraction, kFamilyBarHeight), kFamilyBarHeight / 2,
            kFamilyBarHeight / 2);
    }
}

RootFamilyList::RootFamilyList(std::shared_ptr<const RootFamily> family, const QString &currentId, ReadingPreferencesStore *reading,
    AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_family(std::move(family))
    , m_currentId(currentId)
    , m_reading(reading)
    , m_router(router)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
    if (m_reading) {
        // Rows keep the lemma font they were built with, so a change of preferences means building
        // them again. Without a store the list works in the default font.
        connect(m_reading, &ReadingPreferencesStore::changed, this, &RootFamilyList::rebuild);
    }
    rebuild();
}

// Families are compared by object, not by content: an equal family in a new object still folds the
// list and rebuilds it, while the same object leaves the reader's folding alone.
void RootFamilyList::setFamily(std::shared_ptr<const RootFamily> family)
{
    if (family == m_family) {
        return;
    }
    m_family = std::move(family);
    m_expanded = false;
    rebuild();
}

void RootFamilyList::setExpanded(bool expanded)
{
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    rebuild();
}

QFont RootFamilyList::lemmaFont() const
{
    QFont font = fontPx(17, QFont::DemiBold);
    // The reader's font only where it covers Greek and Hebrew.
    if (m_reading) {
        font = applyOriginalLanguageFont(m_reading->fontFamily(), font);
        font.setWeight(QFont::DemiBold);
    }
    return font;
}

// Throws away the rows and the button and builds them from a fresh plan; every change of family,
// folding or reading preferences ends here. With no family the list and the plan stay empty.
void RootFamilyList::rebuild()
{
    for (QWidget *view : std::as_const(m_rowViews)) {
        view->hide();
        view->deleteLater();
    }
    m_rowViews.clear();
    if (m_toggle) {
        // The button's own tap leads here through setExpanded, so deleting it at once would
        // destroy an object whose handler is still running. Hiding takes it out of the layout
        // right away.
        m_toggle->hide();
        m_toggle->deleteLater();
        m_toggle = nullptr;
    }
    if (!m_family) {
        m_plan = {};
        return;
    }
    m_plan = RootFamilyRows::plan(*m_family, m_currentId, m_expanded);
    const QFont font = lemmaFont();
    for (const RootFamilyRows::Row &row : std::as_const(m_plan.rows)) {
        auto *view = new RootFamilyRow(row, font, m_plan.lemmaColumn);
        QWidget *shown = view;
        // Only other words get a pressable around them; the current word's row is added bare and
        // ignores the mouse. m_rowViews therefore holds wrappers and a plain row mixed, in plan
        // order.
        if (!row.current) {
            PressableRow::Options options;
            options.insets = QMargins(0, 0, 0, 0);
            options.chevron = false;
            options.semanticLabel = row.accessibleLabel;
            auto *pressable = new PressableRow(view, {}, options, this);
            const QString route = RootFamilyRows::lexemeRoute(row.member.id);
            pressable->setOnTap([this, pressable, route] {
                // Looked up on tap, not on build, because RootFamilyTab passes no router and the
                // surrounding one depends on where the list then sits. Without either the tap does
                // nothing.
                AppRouter *router = m_router ? m_router : routerOf(this);
                if (!router) {
                    return;
                }
                // The origin is read before the push replaces the page.
                const std::optional<QRectF> origin = pushOriginRect(pressable);
                router->push(route, origin ? QVariant(*origin) : QVariant());
            });
            shown = pressable;
        } else {
            view->setParent(this);
        }
        m_column->addWidget(shown);
        m_rowViews.append(shown);
    }
    if (m_plan.collapsible) {
        auto *toggle = new LexiconShowMoreButton(m_plan.toggleText, this);
        toggle->setOnTap([this] { setExpanded(!m_expanded); });
        m_toggle = toggle;
        m_column->addWidget(toggle, 0, Qt::AlignLeft);
    }
}

RootFamilyOrbitPanel::RootFamilyOrbitPanel(
    std::shared_ptr<const RootFamily> family, const QString &currentId, int mapHeight, QWidget *parent)
    : QWidget(parent)
    , m_family(std::move(family))
    , m_currentId(currentId)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(LexemeInsightViews::plainLabel(RootFamilyRows::mapIntro(), fontPx(13), AppColors::textSecondary(), this));
    m_stack = new OrbitMapStack(OrbitMapStackOptions{kFamilyMapRadius, AppColors::surface(), nullptr, {}, {}}, this);
    m_stack->mapFrame()->setFixedHeight(mapHeight);
    column->addWidget(m_stack);
    refresh();
}

RootFamilyOrbitPanel::~RootFamilyOrbitPanel() = default;

// Gives the stack its graph, building it first when there is none or when the family or primary
// colour differs from those it was built with. A rebuild clears the selection, which belonged to
// the old graph. A repeated call with nothing changed passes the same graph on and does not raise
// m_builds. Without a family the stack is left alone.
void RootFamilyOrbitPanel::refresh()
{
    if (!m_family) {
        return;
    }
    const Color primary = AppColors::primary();
    if (!m_graph || m_graphFamily != m_family.get() || m_graphColor != primary) {
        m_graph = std::make_shared<const OrbitGraph>(buildRootFamilyOrbitGraph(m_currentId, primary, *m_family));
        m_graphFamily = m_family.get();
        m_graphColor = primary;
        ++m_builds;
        m_stack->clearSelection();
    }
    m_stack->showGraph(m_graph, std::nullopt, RootFamilyRows::mapRootNote());
}

RootFamilyTab::RootFamilyTab(
    std::shared_ptr<const RootFamily> family, const QString &currentId, int mapHeight, ReadingPreferencesStore *reading, QWidget *parent)
    : QWidget(parent)
    , m_family(std::move(family))
    , m_currentId(currentId)
    , m_mapHeight(mapHeight)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(LexemeInsightViews::plainLabel(
                          m_family ? m_family->describe(m_currentId) : QString(), fontPx(13.5), AppColors::textSecondary(), this),
        1);
    m_toggle = new ListMapToggle(
        false, [this](bool shown) { setMapShown(shown); }, QStringLiteral("Family"), this);
    header->addWidget(m_toggle, 0, Qt::AlignTop);
    column->addLayout(header);
    m_list = new RootFamilyList(m_family, m_currentId, reading, nullptr, this);
    column->addWidget(m_list);
    m_footnote = LexemeInsightViews::plainLabel(
        m_family ? RootFamilyRows::footnote(*m_family, m_currentId) : QString(), fontPx(12), AppColors::textMuted(), this);
    column->addWidget(m_footnote);
}

void RootFamilyTab::setMapShown(bool shown)
{
    if (shown == m_mapShown) {
        return;
    }
    m_mapShown = shown;
    // Both views live on, so the switch keeps the list's folding and the map's graph.
    if (shown && !m_map) {
        m_map = new RootFamilyOrbitPanel(m_family, m_currentId, m_mapHeight, this);
        // Index 2 lies after the header (0) and the list (1), so the footnote stays last.
        static_cast<QVBoxLayout *>(layout())->insertWidget(2, m_map);
    }
    m_list->setVisible(!shown);
    if (m_map) {
        m_map->setVisible(shown);
    }
    // The pills follow the choice.
    auto *header = static_cast<QBoxLayout *>(static_cast<QVBoxLayout *>(layout())->itemAt(0)->layout());
    auto *replacement = new ListMapToggle(
        shown, [this](bool next) { setMapShown(next); }, QStringLiteral("Family"), this);
    // replaceWidget returns the old layout item, which the caller owns; deleting it leaves the old
    // toggle widget alive. That widget must outlast this call, because one of its pills may be the
    // one whose tap is being handled, so it is deleted later.
    delete header->replaceWidget(m_toggle, replacement);
    m_toggle->hide();
    m_toggle->deleteLater();
    m_toggle = replacement;
}

QString RootFamilyTab::footnoteText() const
{
    return m_footnote->text();
}
