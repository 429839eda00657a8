#pragma once

#include "features/lexicon/domain/lexicon_landing.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "services/insights/book_style.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/stained_glass_band.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

class AppRouter;
class LexiconComputations;
class LexiconVoicesMap;
class QLabel;

// The lexicon landing page's 260 px hero: the cover image (the desktop or the mobile one),
// else the dark-primary-to-primary gradient, a darkening gradient over it, the shell's menu
// button, and the title and subtitle in white, a + 16 from the sides.
class LexiconHero : public QWidget
{
    Q_OBJECT

public:
    // `desktopShell` picks the image; the menu button is placed once the hero is shown in
    // its window, whose shell it asks.
    LexiconHero(double inset, bool desktopShell, QWidget *parent = nullptr);

    bool showsImage() const { return !m_image.isNull(); }
    QLabel *title() const { return m_title; }
    // Null until shown.
    QWidget *menuButton() const { return m_menu; }
    void setInset(double inset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The picture scaled to cover `size` (or the gradient without one) under the shade.
    void paintFace(QPainter &painter, const QSizeF &size) const;

    QImage m_image;
    // The face at the hero's size and pixel ratio: the picture is scaled once per size, not
    // on every paint (a scroll repaints the hero's strips while it is in view).
    QPixmap m_face;
    QLabel *m_title = nullptr;
    QWidget *m_menu = nullptr;
};

// A button shaped like a search field: an outlined raised box with a search icon and
// "Search a word, verse, or lemma", and the "Free · works offline" badge under it.
class LexiconSearchLauncher : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBoxHeight = 52;

    explicit LexiconSearchLauncher(std::function<void()> onTap, QWidget *parent = nullptr);

    PressableBase *box() const { return m_box; }

private:
    PressableBase *m_box = nullptr;
};

// The hero with the search bar over its lower edge: the bar a + 12 from the sides and 234
// from the top; the page goes on below the bar.
class LexiconHeroWithSearch : public QWidget
{
    Q_OBJECT

public:
    LexiconHeroWithSearch(std::function<void()> onSearch, double inset, bool desktopShell, QWidget *parent = nullptr);

    LexiconHero *hero() const { return m_hero; }
    LexiconSearchLauncher *launcher() const { return m_launcher; }
    void setInset(double inset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double m_inset;
    LexiconHero *m_hero;
    LexiconSearchLauncher *m_launcher;
};

// The word opened last: its lemma (at most 96 wide, right to left for Hebrew), the title
// line when the title is not the lemma, "transliteration · G26 · 116 times" and a chevron.
// A tap opens the word's page.
class LexiconResumeCard : public PaintedPressable
{
    Q_OBJECT

public:
    explicit LexiconResumeCard(const LexemeChip &chip, AppRouter *router = nullptr, QWidget *parent = nullptr);

    QLabel *lemmaLabel() const { return m_lemma; }
    // Null without a title line.
    QLabel *titleLabel() const { return m_title; }
    QLabel *metaLabel() const { return m_meta; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CardDecoration m_decoration;
    QLabel *m_lemma = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_meta = nullptr;
};

// One recently opened word, 208 wide: a dot in its language colour and the lemma, the
// title (else the display id), and "n times". A tap opens the word's page.
class LexiconRecentCard : public PaintedPressable
{
    Q_OBJECT

public:
    explicit LexiconRecentCard(const LexemeChip &chip, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const LexemeChip &chip() const { return m_chip; }
    QLabel *lemmaLabel() const { return m_lemma; }
    // The language dot's colour.
    Color dotColor() const;
    QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeChip m_chip;
    CardDecoration m_decoration;
    QLabel *m_lemma = nullptr;
};

// The recent words after the first, wrapping in list order; nothing for an empty list.
class LexiconRecentGrid : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconRecentGrid(const QList<LexemeChip> &chips, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const QList<LexiconRecentCard *> &cards() const { return m_cards; }

private:
    QList<LexiconRecentCard *> m_cards;
};

struct LexiconLandingFooterDeps
{
    // Default: AppStores::lexiconComputations().
    LexiconComputations *computations = nullptr;
    // Default: BookStyleLoads::instance().index(), the style index the insights pages read.
    std::function<SharedFuture<std::optional<StyleIndex::Ptr>>()> styleIndex;
    AppRouter *router = nullptr;
};

// The desktop shell's footer: the words opened, the corpus figures, the vocabulary curves
// and "Who writes like whom", each block only with its data. It reads its own sources and
// builds again when one changes.
class LexiconLandingFooter : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconLandingFooter(LexiconLandingFooterDeps deps = {}, QWidget *parent = nullptr);

    // The section labels shown, in order.
    QStringList headings() const;
    LexiconRecentGrid *recentGrid() const { return m_recent; }
    LexiconVoicesMap *voicesMap() const { return m_voices; }

private:
    void rebuild();

    LexiconLandingFooterDeps m_deps;
    QWidget *m_body = nullptr;
    LexiconRecentGrid *m_recent = nullptr;
    LexiconVoicesMap *m_voices = nullptr;
    bool m_watching = false;
};
