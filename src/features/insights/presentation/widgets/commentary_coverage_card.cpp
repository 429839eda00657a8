/*
 * Assembles the body of an insights card from results that arrive at different times. The card's
 * rebuild() runs from the start whenever one of them settles: it needs the book index first, shows
 * a note when there is no commentary, and otherwise puts a bar chart of centuries above a second
 * section. That section is the affinity matrix when there is affinity data and a plain list of
 * commentators until then or without it. Both open a commentator's page through the same router,
 * falling back to the one around the widget. Pointers to the current parts are valid only until
 * the next rebuild.
 */
#include "features/insights/presentation/widgets/commentary_coverage_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/century_strip_plan.h"
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "utils/number_text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCoverageHeadingPx = 12.5;
constexpr double kCoverageSmallPx = 9.5;
constexpr double kCoverageNotePx = 10.5;
constexpr double kCoverageBarsRow = 64;
constexpr double kCoverageColumnPad = 3;
constexpr double kCoverageCountGap = 2;
constexpr double kCoverageLabelGap = 4;

// The bars, bottom aligned in their 64-pixel row, and the century labels 4 pixels under it.
class CoverageBarsChart : public QWidget
{
public:
    explicit CoverageBarsChart(CoverageCenturies centuries, QWidget *parent)
        : QWidget(parent)
        , m_centuries(std::move(centuries))
    {
        // Room for the bar row, the gap and one line of labels, rounded up. The font comes from
        // the widget, so the height is that of the font at construction.
        setFixedHeight(int(std::ceil(kCoverageBarsRow + kCoverageLabelGap + QFontMetricsF(smallFont()).height())));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qsizetype n = m_centuries.columns.size();
        // Returns before the division by n below.
        if (n == 0 || width() <= 0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(smallFont());
        const QFontMetricsF metrics(smallFont());
        // Columns share the width equally and the padding is taken off inside each: 350 pixels for
        // seven centuries give columns of 50 with bars 44 wide.
        const double column = double(width()) / double(n);
        for (qsizetype i = 0; i < n; ++i) {
            const CoverageCentury &century = m_centuries.columns.at(i);
            const QRectF cell(double(i) * column + kCoverageColumnPad, 0, column - 2 * kCoverageColumnPad, kCoverageBarsRow);
            // The bar's height stands for the number of notes, measured against the century with
            // the most, while the number drawn above it counts commentators. The tallest bar
            // therefore needn't carry the largest number.
            const double bar = CommentaryCoveragePlan::barHeight(century.notes, m_centuries.maxNotes);
            const QRectF barRect(cell.left(), cell.bottom() - bar, cell.width(), bar);
            QPainterPath path;
            // Only the top corners are rounded. The radius is held to half the width and to the
            // bar's height, so a bar 2 pixels high gets a radius of 2 and one of zero height
            // collapses to a flat line instead of bulging below its base.
            const double r = std::min({3.0, barRect.width() / 2, bar});
            path.moveTo(barRect.bottomLeft());
            path.lineTo(barRect.left(), barRect.top() + r);
            path.quadTo(barRect.topLeft(), QPointF(barRect.left() + r, barRect.top()));
            path.lineTo(barRect.right() - r, barRect.top());
            path.quadTo(barRect.topRight(), QPointF(barRect.right(), barRect.top() + r));
            path.lineTo(barRect.bottomRight());
            path.closeSubpath();
            painter.fillPath(path, toQColor(AppColors::primary()));
            painter.setPen(toQColor(AppColors::textMuted()));
            const double countBottom = barRect.top() - kCoverageCountGap;
            // Steps back over the padding to use the full column width, giving a long number more
            // room than the bar has.
            painter.drawText(QRectF(cell.left() - kCoverageColumnPad, countBottom - metrics.height(), column, metrics.height()),
                Qt::AlignHCenter | Qt::AlignBottom, QString::number(century.commentators));
            painter.drawText(QRectF(double(i) * column, kCoverageBarsRow + kCoverageLabelGap, column, metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, centuryBarLabel(century.century));
        }
    }

private:
    QFont smallFont() const { return fontPx(kCoverageSmallPx, font()); }

    CoverageCenturies m_centuries;
};

// Installs a tight vertical layout on the owner. A widget can hold only one layout, so call this
// once per widget.
QVBoxLayout *coverageColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

void pushCommentatorPage(QWidget *from, AppRouter *given, const QString &authorId, const QString &bookId)
{
    // A given router wins; otherwise the one around the widget is looked up at the moment of the
    // tap. With neither, nothing happens.
    AppRouter *router = given ? given : routerOf(from);
    if (router) {
        router->push(commentatorPagePath(authorId, bookId));
    }
}

} // namespace

_Heading::_Heading(const QString &text, QWidget *parent)
    : PaintedTextWidget(text, parent)
{
    coverageColumn(this)->addWidget(plainTextLabel(text, fontPx(kCoverageHeadingPx, QFont::Bold, font()), AppColors::text(), this));
}

_CenturyBars::_CenturyBars(const BookCommentary &commentary, const CommentatorDirectory &directory, QWidget *parent)
    : QWidget(parent)
    , m_centuries(CommentaryCoveragePlan::centuries(commentary, directory))
    , m_explanation(CommentaryCoveragePlan::explanation(m_centuries.undated))
{
    QVBoxLayout *column = coverageColumn(this);
    // Without a dated century, a note takes the place of both chart and explanation. note()
    // repeats this test, so the two have to stay in step.
    if (m_centuries.isEmpty()) {
        column->addWidget(new InsightsCardNote(kUndated, this));
        return;
    }
    column->addWidget(new CoverageBarsChart(m_centuries, this));
    column->addSpacing(4);
    column->addWidget(plainTextLabel(m_explanation, fontPx(kCoverageNotePx, font()), AppColors::textMuted(), this, true));
}

std::optional<QString> _CenturyBars::note() const
{
    return m_centuries.isEmpty() ? std::optional<QString>(kUndated) : std::nullopt;
}

QStringList _CenturyBars::labels() const
{
    QStringList out;
    for (const CoverageCentury &century : m_centuries.columns) {
        out << centuryBarLabel(century.century);
    }
    return out;
}

QList<double> _CenturyBars::barHeights() const
{
    QList<double> out;
    for (const CoverageCentury &century : m_centuries.columns) {
        // The same call with the same maximum as the chart makes when painting, so these are the
        // heights really drawn.
        out << CommentaryCoveragePlan::barHeight(century.notes, m_centuries.maxNotes);
    }
    return out;
}

_RosterRow::_RosterRow(
    const std::optional<Commentator> &commentator, const QString &name, int notes, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_name(commentator && !commentator->name.isEmpty() ? commentator->name : name)
    , m_detail(CommentaryCoveragePlan::rosterDetail(commentator))
    , m_count(groupedCount(notes))
{
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    lines->addWidget(new ElidedTextLabel(m_name, fontPx(12.5, QFont::DemiBold, font()), toQColor(AppColors::text()), 1, 1.2, content));
    // With no detail the second line is left out altogether, so the row becomes lower instead of
    // keeping an empty line.
    if (!m_detail.isEmpty()) {
        lines->addWidget(new ElidedTextLabel(m_detail, fontPx(10.5, font()), toQColor(AppColors::textMuted()), 1, 1.2, content));
    }
    line->addLayout(lines, 1);
    line->addWidget(plainTextLabel(m_count, fontPx(11.5, font()), AppColors::textMuted(), content));
    PressableRow::Options options;
    options.insets = QMargins(6, 6, 6, 6);
    options.borderRadius = 8;
    options.semanticLabel = m_name + QStringLiteral(". Open their page.");
    m_pressable = new PressableRow(content, std::move(onTap), options, this);
    coverageColumn(this)->addWidget(m_pressable);
}

BookCommentatorRoster::BookCommentatorRoster(
    BookCommentary commentary, CommentatorDirectory directory, QString bookId, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_commentary(std::move(commentary))
    , m_directory(std::move(directory))
    , m_bookId(std::move(bookId))
    , m_router(router)
{
    // Has to come before rebuild(), which adds its content through the layout installed here.
    coverageColumn(this);
    rebuild();
}

void BookCommentatorRoster::rebuild()
{
    if (m_content) {
        // Later: the toggle's own tap may still be running.
        m_content->hide();
        m_content->deleteLater();
    }
    // The rows and the toggle belong to the old content and go with it, so no pointer to them may
    // be kept.
    m_rows.clear();
    m_toggle = nullptr;
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    QVBoxLayout *column = coverageColumn(m_content);
    const qsizetype total = m_commentary.byAuthor.size();
    const qsizetype shown = m_showAll ? total : std::min<qsizetype>(total, CommentaryCoveragePlan::kRosterCollapsed);
    for (qsizetype i = 0; i < shown; ++i) {
        const BookCommentaryAuthor &author = m_commentary.byAuthor.at(i);
        const QString id = author.id;
        // The entry from the directory may be absent, so the name is passed separately as a
        // fallback. The handler keeps its own copy of the id, as the loop variable is gone by the
        // time of a tap.
        auto *row = new _RosterRow(
            m_directory[id], m_directory.nameOf(id), author.notes, [this, id] { open(id); }, m_content);
        m_rows.append(row);
        column->addWidget(row);
    }
    // In the expanded state total equals shown, so the second test alone would drop the button and
    // leave no way to collapse the list. When collapsed, 12 authors with 8 shown give "Show 4
    // more", and a list that fits gets no button.
    if (m_showAll || total > shown) {
        column->addSpacing(2);
        m_toggle = new InsightsTextButton(
            m_showAll ? QStringLiteral("Show fewer") : QStringLiteral("Show ") + QString::number(total - shown) + QStringLiteral(" more"),
            m_showAll ? AppColors::textMuted() : AppColors::primary(),
            [this] {
                m_showAll = !m_showAll;
                rebuild();
            },
            m_content);
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
    }
}

void BookCommentatorRoster::open(const QString &authorId)
{
    pushCommentatorPage(this, m_router.data(), authorId, m_bookId);
}

CommentaryCoverageCard::CommentaryCoverageCard(InsightsProviders *providers, const InsightsScope &scope, const QString &bookName,
    const QString &scopeLabel, AppRouter *router, QWidget *parent)
    : InsightsCard(QStringLiteral("Commentary Coverage"), new QWidget,
        InsightsCardTexts{scopeLabel, QStringLiteral("Hosted commentaries only"), QStringLiteral("Tap a commentator")}, parent)
    , m_providers(providers)
    , m_scope(scope)
    , m_bookName(bookName)
    , m_router(router)
{
    rebuild();
}

void CommentaryCoverageCard::rebuild()
{
    // Cleared before anything else, so that the early returns below leave null pointers and an
    // empty heading list, not pointers into the former body.
    m_bars = nullptr;
    m_matrix = nullptr;
    m_roster = nullptr;
    m_headings.clear();
    const SharedFuture<BookInsightsIndex::Ptr> index = m_providers->bookIndex(m_scope.bookId);
    // When this returns true there is no index to work with yet and the run ends here. The
    // callback starts rebuild() over.
    if (showInsightsPending(this, index, kIndexMissing, [this] { rebuild(); })) {
        return;
    }
    // The dereference relies on the check above having let only a settled index through. The
    // pointer inside may still be null, which counts as an empty commentary. Holding it in loaded
    // keeps the index alive while commentary refers to it.
    const BookInsightsIndex::Ptr loaded = *settledValue(index);
    const BookCommentary &commentary = loaded ? loaded->commentary() : BookCommentary::empty();
    // Tested before the directory and the affinities are asked for, so a book without commentary
    // requests neither.
    if (commentary.total == 0) {
        setBody(new InsightsCardNote(QStringLiteral("No hosted commentary covers ") + m_bookName + QStringLiteral(" yet.")));
        return;
    }
    const CommentatorDirectory &directory
        = m_providers->commentatorDirectory().currentFor(this, m_watchingDirectory, [this] { rebuild(); });
    const SharedFuture<CommentaryAffinity> affinities = m_providers->commentaryAffinityProvider(m_scope);
    const std::optional<CommentaryAffinity> settled = settledValue(affinities);
    // The card doesn't wait for the affinities: it shows the roster now and runs again once they
    // settle. On that run the future is ready, so no further callback is added here.
    if (!affinities.isReady()) {
        whenSettled(this, affinities, [this] { rebuild(); });
    }
    const CommentaryAffinity &affinity = settled ? *settled : CommentaryAffinity::empty();

    auto *body = new QWidget;
    QVBoxLayout *column = coverageColumn(body);
    m_headings.append(new _Heading(QStringLiteral("When they wrote"), body));
    column->addWidget(m_headings.constLast());
    column->addSpacing(8);
    m_bars = new _CenturyBars(commentary, directory, body);
    column->addWidget(m_bars);
    column->addSpacing(16);
    m_headings.append(new _Heading(QStringLiteral("Who reads with whom"), body));
    column->addWidget(m_headings.constLast());
    column->addSpacing(6);
    // Empty covers three cases: still loading, settled without a value, and settled with no
    // affinity to show. In each the reader still gets a tappable list of commentators.
    if (affinity.isEmpty()) {
        m_roster = new BookCommentatorRoster(commentary, directory, m_scope.bookId, m_router.data(), body);
        column->addWidget(m_roster);
    } else {
        m_matrix = new CommentaryAffinityMatrix(affinity, directory, m_scope.bookId, m_router.data(), body);
        column->addWidget(m_matrix);
    }
    // The new body goes in only once it is complete, so a half-built one is never shown.
    setBody(body);
}

std::optional<QString> CommentaryCoverageCard::noteText() const
{
    // The cast gives null for a body that isn't a note, so the bars and their section yield no
    // text.
    if (auto *note = qobject_cast<InsightsCardNote *>(body())) {
        return note->message();
    }
    return std::nullopt;
}

QStringList CommentaryCoverageCard::headings() const
{
    QStringList out;
    // Empty while a note stands in for the body, because rebuild() clears the list before it
    // returns early.
    for (const _Heading *heading : m_headings) {
        out << heading->text();
    }
    return out;
}
