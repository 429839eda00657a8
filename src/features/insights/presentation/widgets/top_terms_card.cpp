/*
 * Lists the leading terms of a scope under a toggle between two rankings, each term with a bar and
 * a count. The card's constructor builds the toggle once; after that showList alone swaps what
 * lies below it, and it runs at construction, on a change of rank and when a pending result
 * settles. That area holds a loading view, a note or the rows, and the card's accessors tell which
 * by looking at the widget itself. Rows only paint; the pressable wrapped around each one handles
 * the tap and opens the term's lexicon page.
 */
#include "features/insights/presentation/widgets/top_terms_card.h"

#include "features/insights/application/insights_providers.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_toggle.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kTopTermLemmaPx = 13.5;
constexpr double kTopTermDetailPx = 10.5;
constexpr double kTopTermCountPx = 11.5;
constexpr double kTopTermBarHeight = 9;
constexpr double kTopTermBarRadius = 4;
constexpr int kTopTermGap = 8;
constexpr int kTopTermToggleGap = 10;

// Measuring and painting both take their fonts from these two helpers, so the height asked for
// matches the text drawn.
QFont topTermLemmaFont(const QFont &base)
{
    return fontPx(kTopTermLemmaPx, QFont::DemiBold, base);
}

QFont topTermDetailFont(const QFont &base)
{
    return fontPx(kTopTermDetailPx, base);
}

} // namespace

TopTermRow::TopTermRow(const TopTerm &term, bool showTimes, QWidget *parent)
    : QWidget(parent)
    , m_term(term)
    , m_showTimes(showTimes)
{
    // Extra width goes to the bar, as the columns beside it are fixed; the height stays at the
    // hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A count of 12 reads "12×" when m_showTimes is set, else "12". The spoken label of the row uses
// the same text.
QString TopTermRow::countText() const
{
    return QString::number(m_term.count) + (m_showTimes ? QStringLiteral("×") : QString());
}

// Empty parts are dropped, so a term with only a gloss shows no stray separator; with neither part
// the second line is left out of both the height and the painting.
QString TopTermRow::detailText() const
{
    QStringList parts;
    for (const QString &part : {m_term.transliteration, m_term.gloss}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" · "));
}

// The share is a percentage: 45 gives 0.45. The floor of 0.02 keeps a sliver visible for a share
// of 0, and the ceiling holds anything over 100 inside the track.
double TopTermRow::fillFraction() const
{
    return std::clamp(m_term.share / 100.0, 0.02, 1.0);
}

// The bar takes what the two fixed columns and their gaps leave. In a widget too narrow for them
// the right edge falls left of the left one, and the width becomes 0 instead of negative.
QRectF TopTermRow::barRect() const
{
    const double left = kLemmaColumn + kTopTermGap;
    const double right = width() - kCountColumn - kTopTermGap;
    return QRectF(left, (height() - kTopTermBarHeight) / 2.0, std::max(0.0, right - left), kTopTermBarHeight);
}

// The spare 40 is the bar's width at the hinted size. The height is rounded up so that the text
// lines aren't clipped.
QSize TopTermRow::sizeHint() const
{
    const double lemma = QFontMetricsF(topTermLemmaFont(font())).height();
    const double detail = detailText().isEmpty() ? 0.0 : QFontMetricsF(topTermDetailFont(font())).height();
    return QSize(kLemmaColumn + 2 * kTopTermGap + kCountColumn + 40, int(std::ceil(lemma + detail)));
}

void TopTermRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QFont lemmaFont = topTermLemmaFont(font());
    const QFont detailFont = topTermDetailFont(font());
    const QFontMetricsF lemmaMetrics(lemmaFont);
    const QFontMetricsF detailMetrics(detailFont);
    const QString detail = detailText();
    // One or two lines are centred as a block, so a term without detail sits level with its bar
    // and count.
    const double textHeight = lemmaMetrics.height() + (detail.isEmpty() ? 0.0 : detailMetrics.height());
    double y = (height() - textHeight) / 2.0;
    painter.setFont(lemmaFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(0, y, kLemmaColumn, lemmaMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        lemmaMetrics.elidedText(m_term.lemma, Qt::ElideRight, kLemmaColumn));
    y += lemmaMetrics.height();
    if (!detail.isEmpty()) {
        painter.setFont(detailFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(0, y, kLemmaColumn, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            detailMetrics.elidedText(detail, Qt::ElideRight, kLemmaColumn));
    }

    const QRectF track = barRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(track, kTopTermBarRadius, kTopTermBarRadius);
    // The fill is laid over the track from the same corner: with a track 200 wide and a share of
    // 45 it covers 90.
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(
        QRectF(track.left(), track.top(), track.width() * fillFraction(), track.height()), kTopTermBarRadius, kTopTermBarRadius);

    painter.setFont(fontPx(kTopTermCountPx, font()));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(width() - kCountColumn, 0, kCountColumn, height()), Qt::AlignRight | Qt::AlignVCenter, countText());
}

// The base class is given an empty widget because the toggle's handler needs this object, which
// must exist first; setBody then passes the real body. The toggle and column have to be ready
// before showList, which adds to the column.
TopTermsCard::TopTermsCard(
    InsightsProviders *providers, const InsightsScope &scope, const std::optional<QString> &caption, AppRouter *router, QWidget *parent)
    : InsightsCard(QStringLiteral("Top Terms"), new QWidget, {}, parent)
    , m_providers(providers)
    , m_scope(scope)
    , m_caption(caption)
    , m_router(router)
{
    auto *body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_toggle = new InsightsToggle<InsightsRank>(
        {{InsightsRank::distinctive, QStringLiteral("Most distinctive")}, {InsightsRank::frequent, QStringLiteral("Most frequent")}},
        m_rank, [this](const InsightsRank &rank) { setRank(rank); }, body);
    m_column->addWidget(m_toggle, 0, Qt::AlignLeft);
    m_column->addSpacing(kTopTermToggleGap);
    setBody(body);
    showList();
}

void TopTermsCard::setRank(InsightsRank rank)
{
    // Choosing the current rank again doesn't rebuild the list. As m_rank changes before the
    // toggle is told, a call back from the toggle would also stop here.
    if (rank == m_rank) {
        return;
    }
    m_rank = rank;
    m_toggle->setValue(rank);
    showList();
}

// Encoding keeps the key within one path segment: "a/b" becomes "a%2Fb". The result is plain
// ASCII, so reading it as Latin-1 loses nothing.
QString TopTermsCard::lexemeLocation(const QString &strong)
{
    return QStringLiteral("/lexicon/") + QString::fromLatin1(QUrl::toPercentEncoding(strong));
}

void TopTermsCard::showList()
{
    const bool distinctive = m_rank == InsightsRank::distinctive;
    setTexts(InsightsCardTexts{m_caption,
        distinctive ? QStringLiteral("Scored against the whole canon · content words only")
                    : QStringLiteral("Content words only · nouns, verbs, adjectives"),
        QStringLiteral("Tap a term for its concordance")});

    // Asked for anew on each run; the run after settling relies on getting a future that is ready
    // by then.
    const SharedFuture<QList<TopTerm>> future = m_providers->topTermsProvider(m_rank, m_scope);
    QWidget *list = nullptr;
    if (!future.isReady()) {
        list = new InsightsCardLoading;
        // The rank may change while the result is pending. A result for the rank left behind is
        // ignored, because the run for the new rank looks after its own.
        const InsightsRank asked = m_rank;
        whenSettled(this, future, [this, asked] {
            if (m_rank == asked) {
                showList();
            }
        });
    } else if (future.hasError()) {
        list = new InsightsCardNote(kNotInstalled);
    } else {
        // A missing value counts as an empty list and ends in the note for no terms.
        const QList<TopTerm> terms = settledValue(future).value_or(QList<TopTerm>());
        if (terms.isEmpty()) {
            list = new InsightsCardNote(kNoTaggedText);
        } else {
            list = new QWidget;
            auto *rows = new QVBoxLayout(list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            for (const TopTerm &term : terms) {
                auto *row = new TopTermRow(term, distinctive);
                PressableRow::Options options;
                options.insets = QMargins(0, 4, 0, 4);
                options.borderRadius = 6;
                options.chevron = false;
                options.semanticLabel = term.lemma + QStringLiteral(", ") + row->countText();
                // The terms are local to this call, so the tap handler needs its own copy of the
                // key.
                const QString strong = term.strong;
                rows->addWidget(new PressableRow(
                    row, [this, strong] { open(strong); }, options));
            }
        }
    }
    // Replacing in place keeps the list below the toggle. replaceWidget returns the old layout
    // item, which the caller must delete, but leaves the old widget alive; it is hidden at once
    // because deleteLater waits for the event loop.
    if (m_list) {
        delete m_column->replaceWidget(m_list, list);
        m_list->hide();
        m_list->deleteLater();
    } else {
        m_column->addWidget(list);
    }
    m_list = list;
}

QList<TopTermRow *> TopTermsCard::rows() const
{
    // The search goes through all levels, as each row sits inside its pressable and not directly
    // in the list.
    return m_list ? m_list->findChildren<TopTermRow *>() : QList<TopTermRow *>();
}

std::optional<QString> TopTermsCard::noteText() const
{
    // The cast gives null for rows, for the loading view and for no list, so a value means that a
    // note is showing.
    if (auto *note = qobject_cast<InsightsCardNote *>(m_list)) {
        return note->message();
    }
    return std::nullopt;
}

bool TopTermsCard::isLoading() const
{
    return qobject_cast<InsightsCardLoading *>(m_list) != nullptr;
}

void TopTermsCard::open(const QString &strong)
{
    // A router given at construction comes first; otherwise one is looked up from this widget at
    // the time of the tap. With neither, the tap does nothing.
    AppRouter *router = m_router ? m_router.data() : routerOf(this);
    if (router) {
        router->push(lexemeLocation(strong));
    }
}
