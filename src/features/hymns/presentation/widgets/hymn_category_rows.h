#pragma once

#include "models/hymns/hymn.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class InteractiveCard;
class QAbstractButton;
class QVBoxLayout;
class SidewaysStrip;
class TickerProvider;

// The explore band's rows of church traditions: one per tradition of the playable hymns,
// largest first and the Catholic ones last, each with its header and a sideways strip of
// its first ten hymns.

// "See All" of the band's headers: painted text in a colour and weight of its own, with
// padding around it and a faint rounded wash while pressed or hovered.
class ExploreTextLink : public QAbstractButton
{
    Q_OBJECT

public:
    ExploreTextLink(
        const QString &text, double size, Color color, QMargins padding, std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    QMargins m_padding;
};

// One hymn of a tradition row, 150 wide on its tradition's accent card: the thumbnail, the
// kind badge, the title (two lines) and the author; a tap plays the hymn.
class HymnCategoryCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 150;

    HymnCategoryCard(
        const Hymn &hymn, QStringList traditions, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Hymn &hymn() const { return m_hymn; }
    Color cardColor() const { return m_color; }
    QString kindLabel() const;
    QWidget *authorLine() const { return m_author; }
    InteractiveCard *pressable() const { return m_pressable; }

private:
    Hymn m_hymn;
    Color m_color;
    QWidget *m_author = nullptr;
    InteractiveCard *m_pressable = nullptr;
};

// One tradition: the dot, the label in capitals, the group's count, the "Tradition" tag
// and "See All" (which chooses the tradition alone), over a 148 px strip of cards.
class HymnCategoryRow : public QWidget
{
    Q_OBJECT

public:
    HymnCategoryRow(const QString &label, const QString &tag, Color color, QList<Hymn> hymns,
        const std::function<QStringList(const Hymn &)> &traditionsOf, const std::function<void(const Hymn &)> &play,
        std::function<void()> onSeeAll, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The header as shown: "ANGLICAN".
    QString shownLabel() const { return m_label.toUpper(); }
    int hymnCount() const { return m_count; }
    QList<HymnCategoryCard *> cards() const { return m_cards; }
    QAbstractButton *seeAllButton() const { return m_seeAll; }
    SidewaysStrip *strip() const { return m_strip; }

private:
    QString m_label;
    int m_count = 0;
    QList<HymnCategoryCard *> m_cards;
    QAbstractButton *m_seeAll = nullptr;
    SidewaysStrip *m_strip = nullptr;
};

// The rows over the playable hymns (library order); nothing at all with fewer than two
// traditions. `setHymns` with the same groups as before keeps the rows (and their strips'
// scroll); other groups build them anew.
class HymnCategoryRows : public QWidget
{
    Q_OBJECT

public:
    HymnCategoryRows(std::function<QStringList(const Hymn &)> traditionsOf, std::function<void(const Hymn &)> play,
        std::function<void(const QString &tradition)> onTradition, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setHymns(const QList<Hymn> &playable);
    QList<HymnCategoryRow *> rows() const { return m_rows; }
    // Times the rows were built (for the benchmark of rebuilds that change nothing).
    int builds() const { return m_builds; }

private:
    std::function<QStringList(const Hymn &)> m_traditionsOf;
    std::function<void(const Hymn &)> m_play;
    std::function<void(const QString &)> m_onTradition;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    QList<HymnCategoryRow *> m_rows;
    QList<QPair<QString, QStringList>> m_shown;
    int m_builds = 0;
};
