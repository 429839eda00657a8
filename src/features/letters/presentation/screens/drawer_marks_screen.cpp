/*
 * Paints saved marks as rows and puts them on a page that rebuilds itself from the study store.
 * Each store change sorts the marks again, makes a fresh row for each and swaps the whole section.
 * A row works in two stages: layout settles its height and the bin's place, and the lines are cut
 * later, when paint or shownText asks for them. Taps go through callbacks back to the screen,
 * which opens the mark through a navigator or removes it in a coroutine. After a removal the page
 * is not updated by hand; the store's change signal does that.
 */
#include "features/letters/presentation/screens/drawer_marks_screen.h"

#include "features/letters/domain/drawer_page_rules.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/mark_removed_snack.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kMarkRowPadY = 12;
constexpr double kMarkDot = 10;
constexpr double kMarkDotGap = 8;
constexpr double kMarkKindGap = 8;
constexpr double kMarkRemoveGap = 6;
constexpr double kMarkRemoveIcon = 18;
constexpr double kMarkLineGap = 4;
constexpr double kMarkTapRadius = 12;

// The row's fonts and their line heights, made once: a long list asks for them per row.
struct MarkRowFonts
{
    // The order of the members matters: they are initialised from top to bottom, and the metrics
    // and line heights below read the fonts declared here.
    QFont reference = fontPx(14, QFont::Bold);
    QFont kind = fontPx(11);
    QFont label = fontPx(13, QFont::DemiBold);
    QFont text = fontPx(13);
    QFontMetricsF kindMetrics{kind};
    QFontMetricsF textMetrics{text};
    double referenceLine = std::ceil(QFontMetricsF(reference).height());
    double labelLine = std::ceil(QFontMetricsF(label).height());
    double textLine = std::ceil(QFontMetricsF(text).height());
};

const MarkRowFonts &markFonts()
{
    // Built at the first call and not at program start, since fonts need the running GUI
    // application.
    static const MarkRowFonts fonts;
    return fonts;
}

const QFont &markReferenceFont()
{
    return markFonts().reference;
}

const QFont &markKindFont()
{
    return markFonts().kind;
}

const QFont &markLabelFont()
{
    return markFonts().label;
}

const QFont &markTextFont()
{
    return markFonts().text;
}

// Tells the fonts apart by address, not by value, so it has to be given the references handed out
// by the functions above. A copy of the reference or label font, or any other font such as the
// kind's, gets the text line height.
double markLineHeight(const QFont &font)
{
    const MarkRowFonts &fonts = markFonts();
    if (&font == &fonts.reference) {
        return fonts.referenceLine;
    }
    return &font == &fonts.label ? fonts.labelLine : fonts.textLine;
}

} // namespace

_HighlightRow::_HighlightRow(Markup markup, QString reference, std::function<void()> onOpen, std::function<void()> onDelete)
    : m_markup(std::move(markup))
    , m_reference(std::move(reference))
    , m_onOpen(std::move(onOpen))
    , m_onDelete(std::move(onDelete))
{ }

QString _HighlightRow::kindLabel() const
{
    return markKindLabel(m_markup.type);
}

QStringList _HighlightRow::shownText() const
{
    // Cuts on demand, so the lines can be read without a paint. Before the first layout there is
    // no width to cut for and the list stays empty.
    cutLines();
    return m_text;
}

void _HighlightRow::cutLines() const
{
    // Filled text lines mean the cut for this width is done; layout empties them to ask for a new
    // one. A negative width means no layout has run yet.
    if (!m_text.isEmpty() || m_width < 0) {
        return;
    }
    // Has to match the room paint leaves between the dot and the kind. At width 320 with a kind 50
    // wide: 320 - 10 - 8 - 8 - 50 - 6 - 32 = 206. A narrow row stops at 0 instead of going
    // negative.
    const double referenceWidth
        = std::max(0.0, m_width - kMarkDot - kMarkDotGap - kMarkKindGap - m_kindWidth - kMarkRemoveGap - kRemoveSize);
    m_shownReference = QFontMetricsF(markReferenceFont()).elidedText(m_reference, Qt::ElideRight, referenceWidth);
    const QString text = m_markup.selection ? m_markup.selection->text : QStringLiteral("Open passage");
    // The limit of two lines is the one layout counts with; raising it here alone would draw text
    // below the row's height.
    m_text = ElidedTextLabel::wrap(text.simplified(), markTextFont(), int(m_width), 2).lines;
    const QString label = m_markup.label.value_or(QString()).trimmed();
    if (!label.isEmpty()) {
        m_label = ElidedTextLabel::wrap(label, markLabelFont(), int(m_width), 1).lines;
    }
}

double _HighlightRow::layout(double width)
{
    // The width starts at -1, so the first real layout is worked out in full; after that the same
    // width costs one comparison.
    if (width == m_width) {
        return m_height;
    }
    m_width = width;
    // Only what the height needs is worked out here, from widths measured once; the lines
    // are cut when the row is painted, so a long list lays out in the time its rows take
    // to count.
    if (m_kindWidth < 0) {
        // Mark and kind are fixed for the row's life, so these widths are kept across resizes. The
        // text is simplified just as in cutLines, so that the measured text is the one that gets
        // wrapped.
        m_kindWidth = markFonts().kindMetrics.horizontalAdvance(kindLabel());
        const QString text = m_markup.selection ? m_markup.selection->text : QStringLiteral("Open passage");
        m_textWidth = markFonts().textMetrics.horizontalAdvance(text.simplified());
    }
    m_shownReference.clear();
    // The bin is 32 high, so the first line is at least that, even where the reference's font is
    // lower.
    const double firstLine = std::max(markLineHeight(markReferenceFont()), kRemoveSize);
    m_remove = QRectF(width - kRemoveSize, kMarkRowPadY, kRemoveSize, kRemoveSize);
    // With a first line of 32 this gives 12 + 32 + 4 = 48, which is where paint starts the label,
    // or the text when there is no label. Both walk down the row with the same steps and must be
    // changed together.
    double height = kMarkRowPadY + firstLine + kMarkLineGap;
    if (!m_markup.label.value_or(QString()).trimmed().isEmpty()) {
        height += markLineHeight(markLabelFont()) + kMarkLineGap;
    }
    // Compares the width of the unwrapped text: at a row width of 320, a text 300 wide counts as
    // one line and one 500 wide as two. Longer texts stay at two, because the rest is cut off.
    const int lines = m_textWidth <= width ? 1 : 2;
    height += lines * markLineHeight(markTextFont()) + kMarkRowPadY + 1;
    // Emptying the lines makes the next cutLines work for the new width. The label has to be
    // emptied here too, since cutLines writes it just when there is one.
    m_label.clear();
    m_text.clear();
    m_height = height;
    return m_height;
}

void _HighlightRow::paint(QPainter &painter, const QRectF &rect)
{
    const double width = rect.width();
    // The height and the bin's place belong to one width, so a different width is laid out before
    // anything is drawn.
    if (width != m_width) {
        layout(width);
    }
    const Color color = markColorFromHex(m_markup.color);
    cutLines();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A press wins over hovering and gives the stronger tint. The shape ends one pixel early to
    // leave the dividing line at the bottom uncovered.
    if (m_pressed || m_hover) {
        QPainterPath shape;
        shape.addRoundedRect(rect.adjusted(0, 0, 0, -1), kMarkTapRadius, kMarkTapRadius);
        painter.fillPath(shape, toQColor(AppColors::text().withOpacity(m_pressed ? 0.08 : 0.04)));
    }
    const double firstLine = std::max(markLineHeight(markReferenceFont()), kRemoveSize);
    const double firstTop = kMarkRowPadY;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    // Centred on the first line: with a line of 32 the dot's top is at 12 + (32 - 10) / 2 = 23.
    painter.drawEllipse(QRectF(0, firstTop + (firstLine - kMarkDot) / 2, kMarkDot, kMarkDot));

    const double kindWidth = m_kindWidth;
    // The kind is placed from the right edge, next to the bin, and the reference gets what is
    // left. At width 320 and a kind 50 wide it starts at 320 - 32 - 6 - 50 = 232, so the reference
    // has 232 - 8 - 18 = 206.
    const double kindLeft = width - kRemoveSize - kMarkRemoveGap - kindWidth;
    const double referenceLeft = kMarkDot + kMarkDotGap;
    painter.setFont(markReferenceFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(referenceLeft, firstTop, std::max(0.0, kindLeft - kMarkKindGap - referenceLeft), firstLine),
        Qt::AlignLeft | Qt::AlignVCenter, m_shownReference);
    painter.setFont(markKindFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(kindLeft, firstTop, kindWidth + 1, firstLine), Qt::AlignLeft | Qt::AlignVCenter, kindLabel());
    // The circle appears just while the pointer is over the bin itself; the tint above covers the
    // whole row.
    if (m_hover && m_remove.contains(*m_hover)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withOpacity(0.06)));
        painter.drawEllipse(m_remove);
    }
    MaterialIcons::paint(painter, m_remove, QStringLiteral("delete_outline"), toQColor(AppColors::textMuted()), kMarkRemoveIcon);

    double top = firstTop + firstLine + kMarkLineGap;
    if (!m_label.isEmpty()) {
        const double lineHeight = markLineHeight(markLabelFont());
        painter.setFont(markLabelFont());
        painter.setPen(toQColor(color));
        painter.drawText(QRectF(0, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, m_label.first());
        top += lineHeight + kMarkLineGap;
    }
    const double textLine = markLineHeight(markTextFont());
    painter.setFont(markTextFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    for (const QString &line : std::as_const(m_text)) {
        painter.drawText(QRectF(0, top, width, textLine), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += textLine;
    }
    painter.fillRect(QRectF(0, rect.height() - 1, width, 1), toQColor(AppColors::border()));
    painter.restore();
}

void _HighlightRow::tap(QPointF point)
{
    // The handler may take the row away (a removal rebuilds the list): copy it first.
    const std::function<void()> action = m_remove.contains(point) ? m_onDelete : m_onOpen;
    if (action) {
        action();
    }
}

// Keeps the point and not just a flag, because paint needs it to tell the bin from the rest of the
// row. An empty value ends the hover.
void _HighlightRow::setHover(std::optional<QPointF> point)
{
    m_hover = point;
    requestRepaint();
}

void _HighlightRow::setPressed(bool pressed)
{
    m_pressed = pressed;
    requestRepaint();
}

QList<RowAccessibleNode> _HighlightRow::accessibleNodes() const
{
    // Gives the full reference and text, not the lines cut for the screen, in the order they are
    // painted. A label of nothing but blanks is left out, as it is in the height.
    QList<RowAccessibleNode> nodes{{m_reference, {}}, {kindLabel(), {}}};
    if (m_markup.label && !m_markup.label->trimmed().isEmpty()) {
        nodes.append({m_markup.label->trimmed(), {}});
    }
    nodes.append({m_markup.selection ? m_markup.selection->text : QStringLiteral("Open passage"), {}});
    return nodes;
}

std::optional<RowToolTip> _HighlightRow::toolTipAt(QPointF point) const
{
    if (!m_remove.contains(point)) {
        return std::nullopt;
    }
    return RowToolTip{QStringLiteral("Remove mark"), m_remove};
}

DrawerHighlightsScreen::DrawerHighlightsScreen(DrawerMarksDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    setObjectName(QStringLiteral("DrawerHighlightsScreen"));
    m_column = new QWidget;
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Marks"), m_column, DrawerUtilityScaffoldOptions(), this);
    page->addWidget(m_scaffold);
    // Connected once to the store that study() picks from the dependencies; with the screen as
    // receiver, the connection ends when the screen is destroyed.
    connect(&study(), &BibleStudyStore::changed, this, &DrawerHighlightsScreen::rebuild);
    rebuild();
}

void DrawerHighlightsScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("DrawerHighlightsScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        DrawerMarksDeps deps;
        // Study store and text source stay null here, so the accessors fall back to the app's own.
        deps.navigator = &router;
        return new DrawerHighlightsScreen(deps);
    });
}

BibleStudyStore &DrawerHighlightsScreen::study() const
{
    return m_deps.study ? *m_deps.study : AppStores::instance().study();
}

BibleTextSource &DrawerHighlightsScreen::text() const
{
    return m_deps.text ? *m_deps.text : BibleTextSource::app();
}

int DrawerHighlightsScreen::rowCount() const
{
    return m_list ? m_list->rowCount() : 0;
}

_HighlightRow *DrawerHighlightsScreen::row(int index) const
{
    return m_list ? dynamic_cast<_HighlightRow *>(m_list->row(index)) : nullptr;
}

// Replaces the whole section instead of patching rows. Either the list or the empty line exists
// afterwards, and the other pointer is set to null so that the accessors never hand out a widget
// that is about to be deleted.
void DrawerHighlightsScreen::rebuild()
{
    const QList<Markup> marks = marksNewestFirst(study().currentSnapshot().markups);
    QWidget *content = nullptr;
    if (marks.isEmpty()) {
        m_list = nullptr;
        m_empty = new DrawerUtilityEmptyState(QStringLiteral("No marks saved yet."));
        content = m_empty;
    } else {
        m_empty = nullptr;
        m_list = new PaintedRowList;
        m_list->setObjectName(QStringLiteral("SavedMarksList"));
        PaintedRowList::Rows rows;
        rows.reserve(marks.size());
        QPointer<DrawerHighlightsScreen> self(this);
        for (const Markup &mark : marks) {
            // The callbacks hold their own copy of the mark and a guarded pointer to the screen,
            // so they do not depend on the store's snapshot or on the screen still being there.
            rows.push_back(std::make_unique<_HighlightRow>(
                mark, markReference(text(), study(), mark),
                [self, mark] {
                    if (self) {
                        self->openMark(mark);
                    }
                },
                [self, mark] {
                    if (self) {
                        self->removeMark(mark);
                    }
                }));
        }
        m_list->setRows(std::move(rows));
        content = m_list;
    }
    auto *section = new DrawerUtilitySection(QStringLiteral("Saved Marks"), content);
    if (m_section) {
        m_column->layout()->removeWidget(m_section);
        m_section->hide();
        // Deleted later, not at once: a removal starts in a tap on one of this section's rows, and
        // that row's code may still be running when the rebuild comes.
        m_section->deleteLater();
    }
    m_section = section;
    static_cast<QVBoxLayout *>(m_column->layout())->insertWidget(0, section);
    // True at the first build alone, when the section is the sole item. The stretch added then
    // stays, so later rebuilds count two items and do not add another.
    if (m_column->layout()->count() == 1) {
        static_cast<QVBoxLayout *>(m_column->layout())->addStretch(1);
    }
}

void DrawerHighlightsScreen::openMark(const Markup &mark)
{
    // A mark without a target, or a page without a navigator, makes the tap do nothing.
    const std::optional<MarkOpenTarget> target = markOpenTarget(mark, MarkLandingFlash::always);
    LocationNavigator *navigator = m_deps.navigator ? m_deps.navigator : static_cast<LocationNavigator *>(routerOf(this));
    if (target && navigator) {
        openMarkTarget(*navigator, study(), *target);
    }
}

void DrawerHighlightsScreen::removeMark(const Markup &mark)
{
    fireAndForget(_delete(QPointer<DrawerHighlightsScreen>(this), mark), QStringLiteral("[DrawerMarks] remove"));
}

// Static, with its arguments by value, so the coroutine owns what it needs while it waits. The
// screen is used before the wait and not after it; the snack host and the store are guarded on
// their own, because they may go at different times.
Task<> DrawerHighlightsScreen::_delete(QPointer<DrawerHighlightsScreen> self, Markup mark)
{
    // The snack bar first: the removal rebuilds the page, and the page may be gone by then.
    QPointer<SnackHost> snacks(&SnackHost::of(self));
    QPointer<BibleStudyStore> study(&self->study());
    auto removing = study->removeMarkup(mark.id);
    co_await removing;
    if (!snacks) {
        co_return;
    }
    // Undo puts back the mark kept in the closure, since the store has dropped it by then. It may
    // be tapped much later, so the store is checked again.
    showMarkRemovedSnack(*snacks, [study, mark] {
        if (study) {
            fireAndForget(study->restoreMarkup(mark), QStringLiteral("[DrawerMarks] undo"));
        }
    });
}
