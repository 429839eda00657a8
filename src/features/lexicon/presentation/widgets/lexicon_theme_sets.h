#pragma once

#include "features/lexicon/domain/lexicon_theme_set.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "utils/color.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class LexiconProviders;
class QLabel;

// Where the theme-set views send the user; null members are the app's own (the router
// the view is shown by, the application's lexicon providers).
struct LexiconThemeViewDeps
{
    AppRouter *router = nullptr;
    LexiconProviders *lexicon = nullptr;
};

// A thin rule in the border colour across its row (under the hero's blurb, the sheet's head).
QWidget *lexiconThemeRule(QWidget *parent);

// A language's band head: a small square in the colour, the label in muted letter-spaced
// capitals filling the row, and the trailing text when given.
class LexiconLanguageHead : public QWidget
{
    Q_OBJECT

public:
    LexiconLanguageHead(Color color, const QString &label, const std::optional<QString> &trailing, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    std::optional<QString> trailing() const { return m_trailing; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    QString m_label;
    std::optional<QString> m_trailing;
};

// One word of a hero band: its title in the surface's accent over a bar of its count
// against the band's largest; the lemma at the end. A tap opens "/lexicon/<id>".
class LexiconThemeWordRow : public PressableRow
{
    Q_OBJECT

public:
    LexiconThemeWordRow(const LexemeChip &chip, int largest, Color color, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const LexemeChip &chip() const { return m_chip; }
    // The share of the bar's track its fill takes (0 without a bar).
    double barFraction() const { return m_fraction; }

private:
    LexemeChip m_chip;
    double m_fraction;
};

// The first set of the day: title and blurb, the Greek and then the Hebrew band with the
// commonest three words each, and the strip that opens the whole set.
class LexiconThemeHeroCard : public DecoratedBox
{
    Q_OBJECT

public:
    // `actionLabel` replaces "Explore all N words" (the lexeme page's peer group).
    LexiconThemeHeroCard(const ResolvedThemeSet &set, std::function<void()> onOpen,
        const std::optional<QString> &actionLabel = std::nullopt, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const QList<LexiconLanguageHead *> &bandHeads() const { return m_heads; }
    const QList<LexiconThemeWordRow *> &wordRows() const { return m_rows; }
    QString exploreLabel() const;
    PaintedPressable *exploreStrip() const { return m_explore; }

private:
    QList<LexiconLanguageHead *> m_heads;
    QList<LexiconThemeWordRow *> m_rows;
    PaintedPressable *m_explore = nullptr;
};

// A compact set card: title, subtitle and summary, a pip per language and a chevron.
class LexiconThemeRow : public DecoratedBox
{
    Q_OBJECT

public:
    LexiconThemeRow(const QString &title, const QString &subtitle, const QString &summary, bool hasGreek, bool hasHebrew,
        std::function<void()> onTap, QWidget *parent = nullptr);

    // From a catalogue set: its counts come from the first letters of its ids.
    static LexiconThemeRow *set(const LexiconThemeSet &set, std::function<void()> onTap, QWidget *parent = nullptr);
    // From a resolved set: its counts come from the chips that resolved.
    static LexiconThemeRow *resolved(const ResolvedThemeSet &set, std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString summary() const { return m_summary; }
    bool hasGreek() const { return m_hasGreek; }
    bool hasHebrew() const { return m_hasHebrew; }
    PressableRow *pressable() const { return m_press; }

private:
    QString m_title;
    QString m_summary;
    bool m_hasGreek;
    bool m_hasHebrew;
    PressableRow *m_press;
};

// "Browse all N sets" with a rounded grid icon, in the primary colour.
class LexiconThemeBrowseAllButton : public PaintedPressable
{
    Q_OBJECT

public:
    LexiconThemeBrowseAllButton(qsizetype total, std::function<void()> onPress, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The desktop layout: the hero on the left (three fifths), "More like this" on the right
// (two fifths) in one lane of rows, or two above six rest sets.
class LexiconThemeSetsWide : public QWidget
{
    Q_OBJECT

public:
    LexiconThemeSetsWide(const ResolvedThemeSet &hero, const QList<ResolvedThemeSet> &rest,
        std::function<void(const ResolvedThemeSet &)> onOpen, std::function<void()> onBrowse, std::optional<qsizetype> total,
        AppRouter *router = nullptr, QWidget *parent = nullptr);

    LexiconThemeHeroCard *heroCard() const { return m_hero; }
    // The rows of each lane, in order.
    const QList<QList<LexiconThemeRow *>> &lanes() const { return m_lanes; }
    LexiconThemeBrowseAllButton *browseButton() const { return m_browse; }

private:
    LexiconThemeHeroCard *m_hero;
    QList<QList<LexiconThemeRow *>> m_lanes;
    LexiconThemeBrowseAllButton *m_browse = nullptr;
};

// "Worth knowing" on the landing page: the day's sets, the first as the hero. A card or
// row opens its set in the theme sheet; the browse button pushes the themes screen on
// the nearest navigator.
class LexiconThemeSetsSection : public QWidget
{
    Q_OBJECT

public:
    LexiconThemeSetsSection(const QList<ResolvedThemeSet> &sets, std::optional<qsizetype> total, bool wide, LexiconThemeViewDeps deps = {},
        QWidget *parent = nullptr);

    LexiconThemeHeroCard *heroCard() const { return m_hero; }
    // Narrow: the rows under "More like this"; wide: every lane's rows in order.
    const QList<LexiconThemeRow *> &rows() const { return m_rows; }
    LexiconThemeSetsWide *wideLayout() const { return m_wide; }
    LexiconThemeBrowseAllButton *browseButton() const { return m_browse; }

private:
    void open(const ResolvedThemeSet &set);
    void browse();

    LexiconThemeViewDeps m_deps;
    LexiconThemeHeroCard *m_hero = nullptr;
    QList<LexiconThemeRow *> m_rows;
    LexiconThemeSetsWide *m_wide = nullptr;
    LexiconThemeBrowseAllButton *m_browse = nullptr;
};
