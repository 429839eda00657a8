#pragma once

#include "features/insights/application/edition_verse_english.h"
#include "features/insights/domain/edition_verse_map.h"
#include "features/insights/domain/insights_scope.h"
#include "features/insights/presentation/widgets/editions_insights_card.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class AppRouter;
class EditionVerseStemmaPanel;
class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;
class ScrollBarRun;
class TickerProvider;

// A verse of the strip: "3:16" in a stadium, filled in the primary colour when chosen.
class EditionVerseChip : public PressableBase
{
    Q_OBJECT

public:
    EditionVerseChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_selected;
};

// A round paging button over one end of the strip; it fades in and out over 160 ms and
// takes no taps while hidden.
class StripChevron : public PressableBase
{
    Q_OBJECT

public:
    StripChevron(
        bool leading, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setShown(bool shown);
    bool shown() const { return m_shown; }
    double opacity() const;

protected:
    bool takesTaps() const override { return m_shown; }
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_leading;
    bool m_shown = false;
    AnimationController *m_fade;
};

// The strip's own scrollbar: a 3-px track in the border colour with a thumb of at least
// 24 px in the primary colour, 14 px in from each end, following only its scroller.
class StripThumb : public QWidget
{
    Q_OBJECT

public:
    explicit StripThumb(QScrollArea *scroller, QWidget *parent = nullptr);

    // The thumb's rectangle now (tests).
    QRectF thumbRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *m_scroller;
};

// The verses with variants as a sideways strip of chips: the chosen one brought to the
// centre, the ends fading where there is more to scroll, a scrollbar of its own and
// chevrons that page by 0.8 widths.
class EditionVerseChipStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPad = 14;

    EditionVerseChipStrip(int chapter, const QList<int> &verses, int selected, std::function<void(int)> onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~EditionVerseChipStrip() override;

    // New inputs: another selection is revealed with a run, another list at once.
    void setInputs(const QList<int> &verses, int selected);
    void page(int direction);

    QList<EditionVerseChip *> chips() const { return m_chips; }
    StripChevron *leading() const { return m_leading; }
    StripChevron *trailing() const { return m_trailing; }
    QScrollArea *scroller() const { return m_scroller; }
    StripThumb *thumb() const { return m_thumb; }
    StripFades fades() const { return m_fades; }
    // The fade fraction the mask uses now.
    double fadeFraction() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildChips();
    void afterLayout(std::function<void()> action);
    void updateFades();
    void reveal(bool animate);
    void applyMask();
    void placeChrome();

    int m_chapter;
    QList<int> m_verses;
    int m_selected;
    std::function<void(int)> m_onSelect;
    TickerProvider *m_ticker;
    QScrollArea *m_scroller;
    QWidget *m_row = nullptr;
    QList<EditionVerseChip *> m_chips;
    StripThumb *m_thumb;
    StripChevron *m_leading;
    StripChevron *m_trailing;
    QGraphicsOpacityEffect *m_mask;
    ScrollBarRun *m_run;
    StripFades m_fades;
};

struct EditionVerseMapDeps
{
    // Default: EditionVerseEnglish::load.
    std::function<SharedFuture<EditionVerseEnglish>(
        QString bookId, int chapter, bool newTestament, QString translationId, QList<VariationUnit> units, int verse)>
        loadEnglish;
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// The Witness map of a chapter: the apparatus' credit and how many verses have variants,
// the strip of those verses, and the stemma of the chosen one (its English loaded once per
// verse shown; a load for a verse no longer shown is left to finish and ignored).
class EditionVerseMapSection : public QWidget
{
    Q_OBJECT

public:
    EditionVerseMapSection(std::shared_ptr<const EditionWitnesses> comparison, int chapter, const QList<int> &verses,
        const QString &translationId, EditionVerseMapDeps deps = {}, QWidget *parent = nullptr);

    // Another comparison; the chosen verse is kept while it is still offered.
    void setComparison(std::shared_ptr<const EditionWitnesses> comparison);
    void choose(int verse);

    std::optional<int> shownVerse() const { return m_shown; }
    int englishLoads() const { return m_loads; }
    QString noteText() const { return m_noteText; }
    QString countText() const { return m_count; }
    QString creditText() const { return m_credit; }
    EditionVerseChipStrip *strip() const { return m_strip; }
    // Null while the English loads.
    EditionVerseStemmaPanel *panel() const;
    bool panelLoading() const { return m_panelLoading; }

private:
    void rebuild();
    void rebuildPanel();
    SharedFuture<EditionVerseEnglish> englishFor(int verse, const QList<VariationUnit> &units);

    std::shared_ptr<const EditionWitnesses> m_comparison;
    int m_chapter;
    QList<int> m_verses;
    QString m_translationId;
    EditionVerseMapDeps m_deps;
    std::optional<int> m_chosen;
    std::optional<int> m_shown;
    std::optional<int> m_englishVerse;
    std::optional<SharedFuture<EditionVerseEnglish>> m_english;
    std::shared_ptr<const EditionVerseEnglish> m_englishValue;
    std::shared_ptr<const QList<VariationUnit>> m_units;
    int m_loads = 0;
    QString m_noteText;
    QString m_count;
    QString m_credit;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    EditionVerseChipStrip *m_strip = nullptr;
    QLabel *m_creditLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    QWidget *m_panelArea = nullptr;
    QWidget *m_panelShown = nullptr;
    QPointer<EditionVerseStemmaPanel> m_panel;
    bool m_panelLoading = false;
};

struct EditionVerseMapCardDeps
{
    EditionVerseMapDeps section;
    // Default: insightsChapterVersesFromTermScan(providers).
    InsightsChapterVerses chapterVerses;
    // Default: the app's.
    InsightsProviders *providers = nullptr;
    // Default: the providers' editionWitnessesProvider.
    std::function<SharedFuture<EditionWitnesses>(const QString &key)> witnesses;
};

// The insights page's "Witness map" card: for a chapter, the verses where the apparatus
// records variants and the stemma of one of them; for the whole book, a note.
class EditionVerseMapCard : public InsightsChapterVersesCard
{
    Q_OBJECT

public:
    using Deps = EditionVerseMapCardDeps;

    EditionVerseMapCard(
        const InsightsScope &scope, const QString &translationId, const QString &caption, Deps deps = {}, QWidget *parent = nullptr);

    EditionVerseMapSection *section() const { return m_section; }

private:
    void dropSection() override { m_section = nullptr; }
    void showVerses(const QList<int> &verses) override;

    Deps m_deps;
    std::optional<SharedFuture<EditionWitnesses>> m_comparison;
    std::shared_ptr<const EditionWitnesses> m_value;
    EditionVerseMapSection *m_section = nullptr;
};
