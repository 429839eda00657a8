#pragma once

#include "constants/bible_books.h"
#include "shared/state/canon_distribution.h"
#include "shared/widgets/press_bounce.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class DecoratedBox;
class QLabel;
class QToolButton;
class TickerProvider;

// One division of the distribution card: a chevron that turns down when selected (160 ms),
// the label in a 110 px column, the bar (8 high) and the count in a 38 px column.
class CanonDivisionRow : public PressableBase
{
    Q_OBJECT

public:
    CanonDivisionRow(BibleCanonDivision division, int count, int largest, bool selected, std::function<void()> onTap,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    // A row of another measure: its figure as written and its bar's share of the track.
    CanonDivisionRow(BibleCanonDivision division, QString figure, double fraction, bool selected, std::function<void()> onTap,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    BibleCanonDivision division() const { return m_division; }
    const QString &figure() const { return m_figure; }
    double fraction() const { return m_fraction; }
    bool isSelected() const { return m_selected; }
    // The chevron's turn now: 0 right, 0.25 down.
    double chevronTurn() const;
    QSize sizeHint() const override { return QSize(260, 30); }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    BibleCanonDivision m_division;
    QString m_figure;
    double m_fraction;
    bool m_selected;
    bool m_hovered = false;
    AnimationController *m_turn;
};

// One book of the books card: a check circle when selected, the name in a 90 px column,
// the bar (6 high) and the count in a 32 px column.
class CanonBookRow : public PressableBase
{
    Q_OBJECT

public:
    CanonBookRow(const QString &name, int count, int largest, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    CanonBookRow(
        const QString &name, QString figure, double fraction, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    const QString &figure() const { return m_figure; }
    double fraction() const { return m_fraction; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return QSize(240, 30); }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_figure;
    double m_fraction;
    bool m_selected;
    bool m_hovered = false;
};

// How a word is spread over the canon's divisions, with "Clear" while a division or a book
// is selected. Nothing at all (a box of zero size) for a word without counts.
class CanonDistributionCard : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        CanonDistribution distribution;
        std::optional<BibleCanonDivision> selectedDivision;
        std::optional<QString> selectedBookId;
        std::function<void(BibleCanonDivision)> onDivision;
        std::function<void()> onClear;
        // What the bars and figures measure instead of the counts (a rate per 1,000 words),
        // written by `measureText`, each bar against the largest value; none: the counts.
        std::function<double(BibleCanonDivision)> measure;
        std::function<QString(double)> measureText;
    };

    explicit CanonDistributionCard(Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool isEmpty() const { return m_rows.isEmpty(); }
    QList<CanonDivisionRow *> rows() const { return m_rows; }
    // Null without a selection.
    QToolButton *clearButton() const { return m_clear; }

private:
    QList<CanonDivisionRow *> m_rows;
    QToolButton *m_clear = nullptr;
};

// The books of the selected division by count, highest first. Nothing for empty counts.
class CanonDivisionBooksCard : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        BibleCanonDivision division = BibleCanonDivision::other;
        CanonDistribution::BookCounts counts;
        QHash<QString, QString> displayNames;
        std::optional<QString> selectedBookId;
        std::function<void(const QString &)> onBook;
        // As the distribution card's, by book id.
        std::function<double(const QString &)> measure;
        std::function<QString(double)> measureText;
    };

    explicit CanonDivisionBooksCard(Options options, QWidget *parent = nullptr);

    bool isEmpty() const { return m_rows.isEmpty(); }
    QList<CanonBookRow *> rows() const { return m_rows; }

private:
    QList<CanonBookRow *> m_rows;
};
