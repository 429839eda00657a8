#pragma once

#include "features/insights/domain/commentary_coverage_plan.h"
#include "features/insights/domain/insights_scope.h"
#include "services/commentary/commentator_directory.h"
#include "services/insights/book_commentary.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class CommentaryAffinityMatrix;
class InsightsProviders;
class InsightsTextButton;
class PressableRow;

// A section heading of the card: 12.5, bold, in the text colour.
class _Heading : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit _Heading(const QString &text, QWidget *parent = nullptr);
};

// "When they wrote": commentary entries by century as bars, how many commentators above
// each, the century under it, and what the bars mean.
class _CenturyBars : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kUndated = QStringLiteral("No dated commentators on this book.");

    _CenturyBars(const BookCommentary &commentary, const CommentatorDirectory &directory, QWidget *parent = nullptr);

    const CoverageCenturies &centuries() const { return m_centuries; }
    // The note shown instead of the bars, when every commentator is undated.
    std::optional<QString> note() const;
    QString explanation() const { return m_explanation; }
    QStringList labels() const;
    QList<double> barHeights() const;

private:
    CoverageCenturies m_centuries;
    QString m_explanation;
};

// One commentator of the book: name, century and how many books they cover, their entries
// here; opens their page.
class _RosterRow : public QWidget
{
    Q_OBJECT

public:
    _RosterRow(const std::optional<Commentator> &commentator, const QString &name, int notes, std::function<void()> onTap,
        QWidget *parent = nullptr);

    QString name() const { return m_name; }
    // Empty without a directory entry that lists books.
    QString detail() const { return m_detail; }
    QString count() const { return m_count; }
    PressableRow *pressable() const { return m_pressable; }

private:
    QString m_name;
    QString m_detail;
    QString m_count;
    PressableRow *m_pressable;
};

// The book's commentators in asset order with their entry counts, the first five until
// "Show N more".
class BookCommentatorRoster : public QWidget
{
    Q_OBJECT

public:
    BookCommentatorRoster(
        BookCommentary commentary, CommentatorDirectory directory, QString bookId, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const QList<_RosterRow *> &rows() const { return m_rows; }
    InsightsTextButton *toggle() const { return m_toggle; }

private:
    void rebuild();
    void open(const QString &authorId);

    BookCommentary m_commentary;
    CommentatorDirectory m_directory;
    QString m_bookId;
    QPointer<AppRouter> m_router;
    bool m_showAll = false;
    QWidget *m_content = nullptr;
    QList<_RosterRow *> m_rows;
    InsightsTextButton *m_toggle = nullptr;
};

// "Commentary Coverage": when the book's hosted commentators wrote, and who reads with whom
// (the affinity matrix, or the roster when the scope has too little to compare). Waits only
// for the book's index; the directory and the affinity stand in empty until they arrive.
class CommentaryCoverageCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kIndexMissing = QStringLiteral("Commentary index missing.");

    // `router` null: the router that shows the card.
    CommentaryCoverageCard(InsightsProviders *providers, const InsightsScope &scope, const QString &bookName, const QString &scopeLabel,
        AppRouter *router = nullptr, QWidget *parent = nullptr);

    std::optional<QString> noteText() const;
    _CenturyBars *bars() const { return m_bars; }
    CommentaryAffinityMatrix *matrix() const { return m_matrix; }
    BookCommentatorRoster *roster() const { return m_roster; }
    QStringList headings() const;

private:
    void rebuild();

    InsightsProviders *m_providers;
    InsightsScope m_scope;
    QString m_bookName;
    QPointer<AppRouter> m_router;
    _CenturyBars *m_bars = nullptr;
    CommentaryAffinityMatrix *m_matrix = nullptr;
    BookCommentatorRoster *m_roster = nullptr;
    QList<_Heading *> m_headings;
    bool m_watchingDirectory = false;
};
