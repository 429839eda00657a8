#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

// The pieces of the grammar library page. Stateless: each is built with what it shows.

// "Firm rule", "Tendency", "Debated" with their sentences, each after its dot, on a
// rounded panel: the key to the dots of the library's rows.
class GrammarStrengthLegend : public QWidget
{
    Q_OBJECT

public:
    explicit GrammarStrengthLegend(QWidget *parent = nullptr);

    // "The grammars agree on what the form means.", ...
    static QString sentenceOf(GrammarStrength strength);
};

// A family's heading: a small square in its hue and its title; read as a heading.
class GrammarFamilyHeader : public QWidget
{
    Q_OBJECT

public:
    explicit GrammarFamilyHeader(GrammarFamily family, QWidget *parent = nullptr);

    GrammarFamily family() const { return m_family; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GrammarFamily m_family;
};

// What a library row says of its rule's places: nothing while they are not known, their
// number, or that the rule has no data to be found in (it reads a sentence structure that is
// not on this device), which is no count of 0.
struct GrammarLibraryCount
{
    std::optional<int> places;
    bool noData = false;
};

// One rule of the library: its strength dot, its name in bold over the subtitle (the
// strength and, where the rule has one, its example place), the count when known ("no data"
// for a rule without its data), and a chevron; at least 52 high, one button for a screen
// reader.
class GrammarLibraryRow : public HeightForWidthOf<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr int kMinHeight = 52;
    static inline const QString kNoData = QStringLiteral("no data");

    GrammarLibraryRow(const GrammarRule &rule, GrammarLibraryCount count, std::function<void()> onTap, QWidget *parent = nullptr);

    const GrammarRule &rule() const { return m_rule; }
    QString subtitle() const { return m_subtitle; }
    // "1,234", or "no data"; empty without a count.
    QString countText() const { return m_count; }
    bool hasNoData() const { return m_noData; }

    // "Firm rule · Titus 2:13", or the strength alone for a rule without an example.
    static QString subtitleOf(const GrammarRule &rule);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Lines
    {
        QRectF name;
        QRectF subtitle;
        double height = 0;
    };
    Lines linesFor(int width) const;
    double textWidth(int width) const;

    GrammarRule m_rule;
    QString m_subtitle;
    QString m_count;
    bool m_noData;
    QFont m_nameFont;
    QFont m_subtitleFont;
    QFont m_countFont;
};

// The rules of one family on one bordered card (radius 14), a divider between rows.
class GrammarLibraryGroup : public QWidget
{
    Q_OBJECT

public:
    GrammarLibraryGroup(const QList<GrammarRule> &rules, const std::function<GrammarLibraryCount(const GrammarRule &)> &countOf,
        const std::function<void(const GrammarRule &)> &onOpen, QWidget *parent = nullptr);

    QList<GrammarLibraryRow *> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<GrammarLibraryRow *> m_rows;
};
