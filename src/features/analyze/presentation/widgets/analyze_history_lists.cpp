/*
 * Turns saved or recent records into a titled list of tappable rows. AnalyzeHistoryList converts
 * the three kinds of record into one ordered list and gives its display entries to
 * AnalyzeRecentList, which builds the header and one AnalyzeRecentRow per entry. A tap comes back
 * as a row index, which the history list uses to find the original record and call the action for
 * its kind. The index is the only link between the two, so entries and records must stay in the
 * same order. Without entries both lists shrink to a height of 0.
 */
#include "features/analyze/presentation/widgets/analyze_history_lists.h"

#include "features/analyze/domain/analyze_hue_colors.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/color.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

// Used for the painted card and for the pressable around it, so the two outlines have the same
// corners.
constexpr double kAnalyzeRecentRadius = 14;
constexpr quint32 kAnalyzeRecentKickerGrey = 0xFF8A93A3;

// The row's hue dots, in order.
class AnalyzeRecentDots : public QWidget
{
public:
    explicit AnalyzeRecentDots(QList<AnalyzeHue> hues, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_hues(std::move(hues))
    {
        // Each hue gets a cell 14 wide, so three hues take 42 and an empty list takes no width.
        setFixedSize(int(m_hues.size()) * 14, 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < m_hues.size(); ++i) {
            painter.setBrush(QColor::fromRgba(analyzeHueColor(m_hues.at(i))));
            // The dot is 10 wide and centred in its cell: the second one runs from 16 to 26 within
            // the cell from 14 to 28.
            painter.drawRoundedRect(QRectF(i * 14 + 2, 1, 10, 10), 3, 3);
        }
    }

private:
    QList<AnalyzeHue> m_hues;
};

// Runs while the row's base class is being constructed, so it is a free function that works from
// the entry alone and touches no member of the row.
QWidget *analyzeRecentBody(const AnalyzeRecentEntry &entry)
{
    auto *body = new DecoratedBox(analyzeStainedCardDecoration(AppColors::background(), kAnalyzeRecentRadius));
    body->setObjectName(QStringLiteral("AnalyzeRecentRowBody"));
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(14, 11, 14, 11);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new ElidedTextLabel(entry.title, fontPx(14.5, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, body));
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    auto *kicker
        = new ElidedTextLabel(entry.kicker, fontPx(10, QFont::ExtraBold), QColor::fromRgba(kAnalyzeRecentKickerGrey), 1, 1.2, body);
    kicker->setObjectName(QStringLiteral("AnalyzeRecentKicker"));
    line->addWidget(kicker, 0);
    auto *when = new ElidedTextLabel(entry.when, fontPx(11), toQColor(AppColors::textMuted()), 1, 1.2, body);
    when->setObjectName(QStringLiteral("AnalyzeRecentWhen"));
    // The time takes the spare width and the kicker keeps its own, so the two stay side by side at
    // the left.
    line->addWidget(when, 1);
    texts->addLayout(line);
    // The stretch on the texts keeps the dots at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(new AnalyzeRecentDots(entry.hues, body), 0, Qt::AlignVCenter);
    return body;
}

} // namespace

AnalyzeRecentRow::AnalyzeRecentRow(const AnalyzeRecentEntry &entry, std::function<void()> onTap, QWidget *parent)
    : AnalyzePressable(std::move(onTap), kAnalyzeRecentRadius, analyzeRecentBody(entry), QMargins(), parent)
    , m_entry(entry)
{
    setObjectName(QStringLiteral("AnalyzeRecentRow"));
    // The visible title is a child label, so the row itself is given the title as its name for
    // assistive technology.
    setAccessibleName(entry.title);
}

AnalyzeRecentList::AnalyzeRecentList(const QList<AnalyzeRecentEntry> &entries, std::function<void(int index)> onTap,
    std::function<void()> onSeeAll, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeRecentList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Returning before the header is made leaves m_rows empty, which sizeHint() reads as "nothing
    // to show".
    if (entries.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    column->addWidget(new AnalyzeSectionHeader(title, QStringLiteral("My Analyses"), std::move(onSeeAll), this));
    column->addSpacing(2);
    for (int i = 0; i < entries.size(); ++i) {
        // Each row's callback keeps its own copy of onTap and its index. An empty onTap is
        // allowed: the row is still built, and a tap does nothing.
        auto *row = new AnalyzeRecentRow(
            entries.at(i),
            [onTap, i] {
                if (onTap) {
                    onTap(i);
                }
            },
            this);
        column->addWidget(row);
        m_rows.append(row);
    }
}

// Reports an explicit zero for an empty list, so an enclosing widget can tell from the size hint
// that there is nothing to show.
QSize AnalyzeRecentList::sizeHint() const
{
    return m_rows.isEmpty() ? QSize(0, 0) : QWidget::sizeHint();
}

AnalyzeHistoryList::AnalyzeHistoryList(const QString &title, const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs,
    const QList<RecentCluster> &clusters, AnalyzeHistoryActions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeHistoryList"));
    const QList<AnalyzeHistoryRow> rows = analyzeHistoryRows(verses, pairs, clusters);
    QList<AnalyzeRecentEntry> entries;
    for (const AnalyzeHistoryRow &row : rows) {
        entries.append(row.entry);
    }
    // The lambda holds its own copies of the rows and actions, since the local list is gone once
    // the constructor returns. With two verses and one pair, index 2 finds the pair and calls
    // onPair. An action that is not set is skipped.
    const auto tap = [rows, actions](int index) {
        const auto &record = rows.at(index).record;
        if (const auto *verse = std::get_if<RecentVerse>(&record)) {
            if (actions.onVerse) {
                actions.onVerse(*verse);
            }
        } else if (const auto *pair = std::get_if<RecentAnalysis>(&record)) {
            if (actions.onPair) {
                actions.onPair(*pair);
            }
        } else if (actions.onCluster) {
            // Reached when the record is neither a verse nor a pair. A further kind of record
            // would need its own branch above, because std::get throws when the variant holds
            // another type.
            actions.onCluster(std::get<RecentCluster>(record));
        }
    };
    m_list = new AnalyzeRecentList(entries, tap, actions.onSeeAll, title, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    // The inner list has already pinned its own height; this does the same for the outer widget,
    // which does not inherit it.
    if (entries.isEmpty()) {
        setFixedHeight(0);
    }
}
