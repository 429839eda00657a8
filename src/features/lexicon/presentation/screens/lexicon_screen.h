#pragma once

#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_views.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

class AssetPackStore;
class LexiconProviders;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;

struct LexiconScreenDeps
{
    // Default: AppStores::lexicon().
    LexiconProviders *lexicon = nullptr;
    // Default: AppStores::assetPacks().
    AssetPackStore *packs = nullptr;
    // Default: the router above the page.
    AppRouter *router = nullptr;
    LexiconQuizCardDeps quiz;
    LexiconLandingFooterDeps footer;
    LexiconFinderScreenDeps finder;
};

// "/lexicon", the front page of the lexicon: the hero with the search bar that opens the
// word finder, the word opened last, the quiz card, the day's theme sets (or the index
// pack's download card) and, on the desktop shell, the footer. It keeps no state: every
// block is built again from the providers when one changes or the shell width changes.
class LexiconScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconScreen(LexiconScreenDeps deps = {}, QWidget *parent = nullptr);

    LexiconHeroWithSearch *hero() const { return m_hero; }
    // Null while not shown.
    LexiconResumeCard *resumeCard() const { return m_resume; }
    LexiconQuizCard *quizCard() const { return m_quiz; }
    LexiconLandingFooter *footer() const { return m_footer; }
    // The theme-set slot's content.
    QWidget *themeSlot() const { return m_slot; }
    LexiconLandingLayout::ThemeSlot themeSlotKind() const { return m_slotKind; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The column's side margin as laid out (a + 12).
    int columnMargin() const;

    // Pushes the word finder on the nearest navigator.
    void openFinder();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void watchFutures();

    LexiconScreenDeps m_deps;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_content;
    QVBoxLayout *m_column = nullptr;
    LexiconHeroWithSearch *m_hero = nullptr;
    LexiconResumeCard *m_resume = nullptr;
    LexiconQuizCard *m_quiz = nullptr;
    LexiconLandingFooter *m_footer = nullptr;
    QWidget *m_slot = nullptr;
    LexiconLandingLayout::ThemeSlot m_slotKind = LexiconLandingLayout::ThemeSlot::spinner;
    std::optional<bool> m_builtDesktop;
    double m_builtInset = -1;
    QueuedRebuild m_rebuildQueue{this, [this] {
                                     m_rebuildQueue.ran();
                                     rebuild();
                                 }};
};

void registerLexiconLandingScreen(ScreenFactory &screens);
