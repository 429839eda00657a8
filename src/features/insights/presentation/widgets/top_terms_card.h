#pragma once

#include "features/insights/application/top_terms_service.h"
#include "features/insights/domain/insights_scope.h"
#include "shared/widgets/insights_card.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class InsightsProviders;
class QVBoxLayout;
template<typename T>
class InsightsToggle;

// One ranked term: lemma over transliteration and gloss in a 128-pixel column, a bar of its
// share, and its count (with "×" for the distinctive rank). Painted; the whole row taps.
class TopTermRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLemmaColumn = 128;
    static constexpr int kCountColumn = 40;

    TopTermRow(const TopTerm &term, bool showTimes, QWidget *parent = nullptr);

    const TopTerm &term() const { return m_term; }
    // "12×" or "12".
    QString countText() const;
    // The second line: the non-empty ones of transliteration and gloss joined by " · ".
    QString detailText() const;
    // The bar's fill as a fraction of its track: share / 100 held in 0.02..1.
    double fillFraction() const;
    // The bar's track within the row.
    QRectF barRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopTerm m_term;
    bool m_showTimes;
};

// "Top Terms": the scope's eight most distinctive or most frequent content words; a tap
// opens the lexeme page.
class TopTermsCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kNoTaggedText
        = QStringLiteral("No tagged text for this book — the Greek and Hebrew corpus covers the 66-book canon.");
    static inline const QString kNotInstalled = QStringLiteral("The tagged text for this book is not installed.");

    // `router` null: the router that shows the card.
    TopTermsCard(InsightsProviders *providers, const InsightsScope &scope, const std::optional<QString> &caption,
        AppRouter *router = nullptr, QWidget *parent = nullptr);

    const InsightsScope &scope() const { return m_scope; }
    InsightsRank rank() const { return m_rank; }
    void setRank(InsightsRank rank);
    // The rows shown now, in order; empty while loading or for a note.
    QList<TopTermRow *> rows() const;
    // The note shown in place of the rows, if any.
    std::optional<QString> noteText() const;
    bool isLoading() const;
    InsightsToggle<InsightsRank> *toggle() const { return m_toggle; }

    // "/lexicon/<strong>", the id percent-encoded.
    static QString lexemeLocation(const QString &strong);

private:
    void showList();
    void open(const QString &strong);

    InsightsProviders *m_providers;
    InsightsScope m_scope;
    std::optional<QString> m_caption;
    QPointer<AppRouter> m_router;
    InsightsRank m_rank = InsightsRank::distinctive;
    InsightsToggle<InsightsRank> *m_toggle = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_list = nullptr;
};
