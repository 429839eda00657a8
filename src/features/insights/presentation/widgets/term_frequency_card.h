#pragma once

#include "features/insights/application/term_frequency_service.h"
#include "features/insights/domain/frequency_seed.h"
#include "features/insights/domain/insights_scope.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/press_bounce.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AppRouter;
class InsightsProviders;
class LocationNavigator;
class QAbstractButton;
class QVBoxLayout;
class TermFrequencyChartView;
template<typename T>
class InsightsToggle;

// The legend chip of one series: a pill with a sample of the line and the label, outlined
// in the series colour when selected.
class SeriesChip : public PressableBase
{
    Q_OBJECT

public:
    SeriesChip(
        const QString &label, QColor color, QList<double> dashes, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QColor color() const { return m_color; }
    const QList<double> &dashes() const { return m_dashes; }
    bool selected() const { return m_selected; }

    // The line sample: one stroke 2.4 wide through the middle of `box`, solid for a pattern
    // of at most one length, else the pattern's runs from the left, cut at the right edge.
    static void paintSwatch(QPainter &painter, const QRectF &box, QColor color, const QList<double> &dashes);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString m_label;
    QColor m_color;
    QList<double> m_dashes;
    bool m_selected;
};

// What the frequency cards of one page remember between the cards of its scopes.
struct TermFrequencyMemory
{
    InsightsMeasure measure = InsightsMeasure::count;
};

// "Term Frequency": a few terms charted across a book's chapters or a chapter's verses. The
// book's most distinctive terms are offered as chips (the page's seed first), the picked
// ones drawn as lines; a tap on the chart opens the reader there.
class TermFrequencyCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kNoTaggedText
        = QStringLiteral("No tagged text for this book — the Greek and Hebrew corpus covers the 66-book canon.");
    static inline const QString kUnavailable = QStringLiteral("Tagged text unavailable.");
    static constexpr int kChartHeight = 150;

    // `memory` null: the card's own. `navigator` null: the router that shows the card.
    TermFrequencyCard(InsightsProviders *providers, const InsightsScope &scope, const std::optional<QString> &caption,
        const std::optional<FrequencySeed> &seed, std::shared_ptr<TermFrequencyMemory> memory = {}, LocationNavigator *navigator = nullptr,
        QWidget *parent = nullptr);

    const InsightsScope &scope() const { return m_scope; }
    // A new scope returns the picks to the first two offered seeds; the measure stays.
    void setScope(const InsightsScope &scope);
    InsightsMeasure measure() const { return m_memory->measure; }
    void setMeasure(InsightsMeasure measure);

    // The seeds on offer now (empty while loading or for a note).
    QList<FrequencySeed> offered() const { return m_offered; }
    // The keys drawn now, in order.
    QStringList pickedKeys() const;
    QList<SeriesChip *> chips() const;
    QAbstractButton *allButton() const { return m_allButton; }
    TermFrequencyChartView *chart() const { return m_chart; }
    std::optional<QString> noteText() const;
    bool isLoading() const;

    // Taps as the chart's release at x would.
    void tapChart(double x);
    void pressAllButton();
    void tapChip(const QString &key);

private:
    void rebuild();
    QList<FrequencySeed> seedsFor(const QList<FrequencySeed> &defaults) const;
    QStringList pickedFrom(const QList<FrequencySeed> &offered) const;

    InsightsProviders *m_providers;
    InsightsScope m_scope;
    std::optional<QString> m_caption;
    std::optional<FrequencySeed> m_seed;
    std::shared_ptr<TermFrequencyMemory> m_memory;
    LocationNavigator *m_navigator = nullptr;
    std::optional<QStringList> m_picked;
    QList<FrequencySeed> m_offered;
    // The first loaded series' keys, for taps.
    QList<int> m_tapKeys;
    QAbstractButton *m_allButton = nullptr;
    TermFrequencyChartView *m_chart = nullptr;
};

// The lexeme page's small chart of one lexeme across one book's chapters, with a link to
// that book's insights seeded with the lexeme. Nothing for a book outside the 66.
class LexemeChapterLineCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kChartHeight = 110;

    // `router` null: the router that shows the card.
    LexemeChapterLineCard(InsightsProviders *providers, const QString &strong, const QString &label, const QString &bookId,
        const QString &bookName, AppRouter *router = nullptr, QWidget *parent = nullptr);

    InsightsCard *card() const { return m_card; }
    TermFrequencyChartView *chart() const { return m_chart; }
    QAbstractButton *openButton() const { return m_open; }
    std::optional<QString> noteText() const;
    // "/insights/<book>?strong=<id>", both percent-encoded.
    QString insightsLocation() const;

private:
    void rebuild();

    InsightsProviders *m_providers;
    QString m_strong;
    QString m_label;
    QString m_bookId;
    QString m_bookName;
    QPointer<AppRouter> m_router;
    InsightsCard *m_card = nullptr;
    TermFrequencyChartView *m_chart = nullptr;
    QAbstractButton *m_open = nullptr;
};
