/*
 * Builds the page of one era and the widgets it is made of. The screen starts with a spinner in a
 * stacked layout; once the index's load settles, build() looks the era up and puts either the full
 * body or the missing text in front. The body filters the index's sequence down to the era's
 * passages and gives each a self-painted row whose tap sends the router to the reader. Rows
 * measure and paint with the same fonts and the same wrapped lines, so the height they report has
 * to follow what they draw.
 */
#include "features/chronology/presentation/screens/era_screen.h"

#include "features/chronology/application/chronology_index.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "utils/bible_year_format.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEraPageColumn = 760;
constexpr double kEraRowPad = 9.0;
constexpr double kEraRowDateGap = 10.0;
constexpr int kEraTitleLines = 2;
// A fixed width for the years, so that the event texts of all rows start at the same x.
constexpr int kEraWorldYearColumn = 62;

// Used by both sizeHint and paintEvent, so that the measured size fits the painted text.
QFont eraSectionFont()
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

const QFont &eraRowHeadFont()
{
    // One font for every row of the page, made at the first.
    static const QFont font = fontPx(14, QFont::Bold);
    return font;
}

const QFont &eraRowTitleFont()
{
    // One font for every row of the page, made at the first.
    static const QFont font = fontPx(13);
    return font;
}

const QFont &eraRowDateFont()
{
    // One font for every row of the page, made at the first.
    static const QFont font = fontPx(11.5, QFont::Bold);
    return font;
}

// The lines of `text` at `width`, at most `maxLines`, the last cut with an ellipsis when
// the text runs on.
QStringList eraWrappedLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty()) {
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1 px, so that a row narrower than its date still gets a usable line width.
        line.setLineWidth(std::max(1.0, width));
        // The last permitted line takes all the text from its start, not just its own share, so
        // that elidedText can see whether anything is left over. With maxLines 2 this is the
        // second line; a remainder that fits comes back without an ellipsis. simplified() turns
        // line breaks inside that remainder into spaces.
        if (lines.size() == maxLines - 1) {
            lines.append(QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, std::max(1.0, width)));
            break;
        }
        // A wrapped line still holds the space it broke at, which trimmed() drops.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

EraSectionLabel::EraSectionLabel(QString text, QWidget *parent)
    : PaintedTextWidget(std::move(text), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reads the member, since the parameter was moved into the base class.
    setAccessibleName(m_text);
}

QSize EraSectionLabel::sizeHint() const
{
    const QFontMetricsF metrics(eraSectionFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
}

void EraSectionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = eraSectionFont();
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textMuted()));
    // drawText at a point takes the baseline, so the ascent puts the top of the text at y = 0.
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), m_text);
}

// The head and date are built from m_pericope, not from the moved parameter. This relies on
// m_pericope being declared before them, because members are initialised in order of declaration.
EraPassageRow::EraPassageRow(Pericope pericope, std::function<void()> onTap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(320), parent)
    , m_pericope(std::move(pericope))
    , m_onTap(std::move(onTap))
    , m_head(m_pericope.chapterLabel() + QStringLiteral(" · ") + m_pericope.verseLabel())
    , m_date(m_pericope.dateLabel())
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this flag, layouts would not ask for heightForWidth, and a title wrapping to two
    // lines would get no extra room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(headText());
}

QString EraPassageRow::headText() const
{
    return m_head;
}

void EraPassageRow::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

// Returns a reference into the hash, valid until a later call adds a width or clears the cache;
// use it before asking for another width.
const EraPassageRow::Lines &EraPassageRow::linesFor(int width) const
{
    if (const auto known = m_lines.constFind(width); known != m_lines.constEnd()) {
        return *known;
    }
    // A window being resized asks for ever new widths.
    if (m_lines.size() >= 16) {
        // Dropping everything is enough to bound the cache at 16 widths, as an entry can be
        // computed again at need.
        m_lines.clear();
    }
    Lines &lines = m_lines[width];
    // Negative means not measured yet.
    if (m_dateWidth < 0) {
        m_dateWidth = QFontMetricsF(eraRowDateFont()).horizontalAdvance(m_date);
    }
    // The title and head share what the date and its gap leave: a width of 320 with a 60 px date
    // leaves 250.
    const double left = std::max(1.0, width - kEraRowDateGap - m_dateWidth);
    lines.width = width;
    lines.title = eraWrappedLines(m_pericope.title, eraRowTitleFont(), left, kEraTitleLines);
    // Adds up the same steps paintEvent takes: padding, head, a 1 px gap with the title lines if
    // there are any, padding. With a head of 17 and two title lines of 16 this is 9 + 17 + 1 + 32
    // + 9 = 68. A change to either place needs the other changed too.
    const double height = kEraRowPad + QFontMetricsF(eraRowHeadFont()).height()
        + (lines.title.isEmpty() ? 0.0 : 1.0 + lines.title.size() * QFontMetricsF(eraRowTitleFont()).height()) + kEraRowPad;
    lines.height = int(std::ceil(height));
    return lines;
}

int EraPassageRow::heightForWidth(int width) const
{
    return linesFor(width).height;
}

void EraPassageRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetricsF dateMetrics(eraRowDateFont());
    const double dateWidth = dateMetrics.horizontalAdvance(m_date);
    // The same sum as in linesFor, so the head is cut at the width the title was wrapped to.
    const double left = std::max(1.0, width() - kEraRowDateGap - dateWidth);
    const QFontMetricsF head(eraRowHeadFont());
    double y = kEraRowPad;
    painter.setFont(eraRowHeadFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QPointF(0, y + head.ascent()), head.elidedText(m_head, Qt::ElideRight, left));
    y += head.height();
    const QStringList &lines = linesFor(width()).title;
    if (!lines.isEmpty()) {
        y += 1.0;
        const QFontMetricsF title(eraRowTitleFont());
        painter.setFont(eraRowTitleFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        for (const QString &line : lines) {
            painter.drawText(QPointF(0, y + title.ascent()), line);
            y += title.height();
        }
    }
    painter.setFont(eraRowDateFont());
    painter.setPen(toQColor(AppColors::primary()));
    // Uses the head's ascent, not the date's own, so that the smaller date sits on the head's
    // baseline.
    painter.drawText(QPointF(width() - dateWidth, kEraRowPad + head.ascent()), m_date);
}

void EraPassageRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row does not count, so a press can be abandoned by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// m_load is initialised through m_index, so m_index must stay declared before it.
EraScreen::EraScreen(int eraId, AppRouter *router, ChronologyIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_eraId(eraId)
    , m_router(router)
    , m_index(index ? index : &ChronologyIndex::instance())
    // One load for the page's life, however often it is built.
    , m_load(share(m_index->ensureLoaded()))
    , m_stack(new QStackedLayout(this))
    , m_spinner(new QWidget(this))
{
    setObjectName(QStringLiteral("EraScreen"));
    fillBackground(this, AppColors::scaffold());
    auto *centre = new QVBoxLayout(m_spinner);
    auto *ring = new CircularProgress(28, 2, m_spinner);
    ring->setFixedSize(28, 28);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinner);
    // A load that is already finished builds the page at once, so the spinner is not shown first.
    if (m_load.isReady()) {
        build();
    } else {
        whenSettled(this, m_load, [this] { build(); });
    }
}

bool EraScreen::showsLoading() const
{
    return m_stack->currentWidget() == m_spinner;
}

QString EraScreen::readerLocationFor(const Pericope &pericope)
{
    return QStringLiteral("/bible?book=") + pericope.book + QStringLiteral("&chapter=") + QString::number(pericope.startChapter)
        + QStringLiteral("&verse=") + QString::number(pericope.startVerse);
}

// Runs once the load has settled. It does not ask how the load ended: if the era cannot be found,
// the missing text is shown. m_header is set on both paths and is null until then.
void EraScreen::build()
{
    const std::optional<BibleEra> era = m_index->eraById(m_eraId);
    QWidget *shown = nullptr;
    if (!era) {
        m_missing = kMissing;
        // The header too, so that its back arrow leads out of a link to an era the table lacks.
        shown = new QWidget(this);
        QWidget *page = centredPageColumn(shown, kEraPageColumn);
        QVBoxLayout *column = bareLayout(page);
        m_header = new PageHeader(kMissingTitle, 24, nullptr, nullptr, page);
        column->addWidget(m_header);
        QLabel *label = plainTextLabel(m_missing, fontPx(14), AppColors::textMuted(), page, true);
        label->setAlignment(Qt::AlignCenter);
        // Across the page, so the sentence keeps one line where it fits.
        column->addWidget(label, 1);
    } else {
        shown = buildBody(*era);
    }
    m_stack->addWidget(shown);
    // A stacked layout keeps its first widget in front when others are added, so the switch has to
    // be explicit. The spinner stays in the stack, and showsLoading() turns false because it is no
    // longer current.
    m_stack->setCurrentWidget(shown);
}

QWidget *EraScreen::buildBody(const BibleEra &era)
{
    QList<Pericope> passages;
    // Collected before any widget is made because the years line needs the count. Filtering keeps
    // the order of sequence(), which the list of rows then follows.
    for (const Pericope &pericope : m_index->sequence()) {
        if (pericope.era == era.id) {
            passages.append(pericope);
        }
    }

    auto *host = new QWidget(this);
    QWidget *page = centredPageColumn(host, kEraPageColumn);
    QVBoxLayout *column = bareLayout(page);
    m_header = new PageHeader(era.shortName, 24, nullptr, nullptr, page);
    column->addWidget(m_header);

    QScrollArea *scroll = plainScrollArea(page);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 6, 16, 40);
    body->setSpacing(0);
    const QString years
        = formatBibleYearRange(era.from, era.to) + QStringLiteral(" · ") + QString::number(passages.size()) + QStringLiteral(" passages");
    m_headTexts = {era.name, years, era.reading};
    body->addWidget(plainTextLabel(era.name, fontPx(26, QFont::Bold), AppColors::text(), content, true));
    body->addSpacing(4);
    body->addWidget(plainTextLabel(years, fontPx(14), AppColors::textSecondary(), content, true));
    body->addSpacing(2);
    body->addWidget(plainTextLabel(era.reading, fontPx(13.5), AppColors::textMuted(), content, true));

    // An era without world events gets neither the heading nor its spacing, while the passages
    // heading below is added even for an empty list.
    if (!era.world.isEmpty()) {
        body->addSpacing(22);
        body->addWidget(new EraSectionLabel(QStringLiteral("ELSEWHERE IN THE WORLD"), content));
        body->addSpacing(4);
        for (const BibleEraWorldEvent &event : era.world) {
            const QString year = formatBibleYear(event.year);
            // Kept beside the labels so that worldRows() can report the texts without searching
            // the widgets.
            m_worldRows.append({year, event.event});
            auto *row = new QWidget(content);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 3, 0, 3);
            line->setSpacing(0);
            QLabel *yearLabel = plainTextLabel(year, fontPx(13.5, QFont::DemiBold), AppColors::primary(), row);
            yearLabel->setFixedWidth(kEraWorldYearColumn);
            yearLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            line->addWidget(yearLabel, 0, Qt::AlignTop);
            line->addWidget(plainTextLabel(event.event, fontPx(13.5), AppColors::textSecondary(), row, true), 1);
            body->addWidget(row);
        }
    }

    body->addSpacing(22);
    body->addWidget(new EraSectionLabel(QStringLiteral("PASSAGES, IN ORDER"), content));
    body->addSpacing(4);
    for (const Pericope &pericope : passages) {
        const QString location = readerLocationFor(pericope);
        // The callback holds the location by value and the router through a QPointer, so it
        // depends on no local of this method, and a tap after the router is destroyed does
        // nothing.
        body->addWidget(new EraPassageRow(
            pericope,
            [router = QPointer<AppRouter>(m_router), location] {
                // In place of the era page: back from the reader does not come here.
                if (router) {
                    router->go(location);
                }
            },
            content));
    }
    // Takes up spare height, so a short list stays at the top.
    body->addStretch(1);
    // The content is created without a parent and handed over here, after its layout and rows are
    // complete.
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
    return host;
}

QList<EraSectionLabel *> EraScreen::sectionLabels() const
{
    // Searches the whole widget tree below the screen, so the list is empty until build() has run.
    return findChildren<EraSectionLabel *>();
}

QList<EraPassageRow *> EraScreen::passageRows() const
{
    return findChildren<EraPassageRow *>();
}

void registerEraScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("EraScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        // A route without the argument opens era 1. Text that is not a number converts to 0, which
        // is then looked up like any other id. No index is passed, so the screen uses the shared
        // instance.
        const RouteArgument *id = match.argument(QStringLiteral("eraId"));
        return new EraScreen(id ? id->value.toInt() : 1, &router);
    });
}
