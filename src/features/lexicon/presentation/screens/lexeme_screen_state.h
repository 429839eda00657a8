#pragma once

#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/domain/canon_list_sort.h"
#include "features/lexicon/domain/lexeme_dossier.h"
#include "features/lexicon/domain/lexeme_page_layout.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexeme_screen_tab_bar.h"
#include "features/lexicon/presentation/screens/lexeme_screen_word_bar.h"
#include "utils/queued_rebuild.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <optional>

class LexemeSectionView;
class LexiconDepthToggle;
class LexiconWindowWatch;
class PageHeader;
class QVBoxLayout;

// What the body below the header shows, by the dossier's state and the window.
enum class LexemeBodyKind { loading, error, empty, tabbed, wide };

// What every section of a body is built from.
struct LexemeSectionContext
{
    LexemeScreenState *state = nullptr;
    LexemeDossier dossier;
    LexiconDepth depth = LexiconDepth::scholar;
    // Book id and name; empty until the names have loaded.
    QList<QPair<QString, QString>> bookNames;
    bool desktop = false;
    bool tabbed = false;
    // The window is narrower than 760 (the canon card shows its list, not the strip).
    bool narrow = false;
};

// The lexeme page's one state object: the route's word, the tab and the canon order (kept
// while the page lives, never saved), and the views, made by `build()` from the providers.
// The body is built again when the dossier, the depth, the book names, the tab or the
// window's breakpoints change; every other change of the view state reaches only the
// sections that read it.
class LexemeScreenState : public QObject
{
    Q_OBJECT

public:
    LexemeScreenState(LexemeScreen &screen, QString strong, LexemeScreenDeps deps);
    ~LexemeScreenState() override;

    // The id handed to the providers for a route id: its normal form when it has one
    // ("g26" → "G0026"), else the text as given.
    static QString publishedIdFor(const QString &routeId);

    const QString &strong() const { return m_strong; }
    void setStrong(const QString &strong);
    // The id published last; none before the first frame.
    const std::optional<QString> &published() const { return m_published; }

    LexemeTab tab() const { return m_tab; }
    void setTab(LexemeTab tab);
    CanonListSort canonSort() const { return m_canonSort; }
    void setCanonSort(CanonListSort sort);

    bool desktop() const { return m_desktop; }
    bool usesTabs() const { return m_usesTabs; }
    LexemeBodyKind bodyKind() const { return m_bodyKind; }

    const LexemeScreenDeps &deps() const { return m_deps; }
    LexiconProviders &lexicon() const;
    LexiconComputations &computations() const;
    LexiconViewState &view() const;
    AssetPackStore &packs() const;
    InsightsProviders &insights() const;
    // The router of the page's deps, else the one it is shown by; null when neither.
    AppRouter *router() const;

    void markNeedsBuild() { m_rebuild.request(); }
    void buildNow() { build(); }

    // The views, for tests: null while not shown.
    PageHeader *header() const { return m_header; }
    LexiconDepthToggle *headerDepthToggle() const { return m_headerDepth; }
    LexemeTabBar *tabBar() const { return m_tabBar; }
    LexemeWordBar *wordBar() const { return m_wordBar; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *body() const { return m_body; }
    const QList<QPointer<LexemeSectionView>> &sections() const { return m_sections; }
    LexemeSectionView *section(LexemeSection section) const;
    // How often the body and the scrolled column were built, for tests and benchmarks.
    int bodyBuilds() const { return m_bodyBuilds; }
    int columnBuilds() const { return m_columnBuilds; }

private:
    void publish();
    void build();
    void buildHeader();
    void buildBody(LexemeBodyKind kind, const LexemeDossier *dossier);
    // The tabbed body and the wide body (lexeme_screen_bodies.cpp).
    QWidget *makeTabbedBody();
    QWidget *makeWideBody();
    QScrollArea *makeScrollArea();
    void buildColumn();
    QWidget *makeMessage(LexemeBodyKind kind);
    // The scroll's growth of the concordance and its reports upward (lexeme_screen_scroll.cpp).
    void scrolled(int value);
    void extendConcordance(double pixels, double maxExtent);
    void viewStateChanged();
    void windowResized();

    LexemeScreen &m_screen;
    QString m_strong;
    LexemeScreenDeps m_deps;
    std::optional<QString> m_published;
    LexemeTab m_tab = LexemeTab::overview;
    CanonListSort m_canonSort = CanonListSort::canonical;
    bool m_desktop = false;
    bool m_usesTabs = false;
    LexiconDepth m_depth = LexiconDepth::scholar;
    LexemeBodyKind m_bodyKind = LexemeBodyKind::loading;
    QueuedRebuild m_rebuild;
    // What the body was built from; a build that finds the same does nothing.
    QString m_bodyKey;
    QString m_columnKey;
    LexemeSectionContext m_context;
    QVBoxLayout *m_layout = nullptr;
    PageHeader *m_header = nullptr;
    std::optional<bool> m_headerDesktop;
    LexiconDepthToggle *m_headerDepth = nullptr;
    QPointer<QWidget> m_body;
    QPointer<LexemeTabBar> m_tabBar;
    QPointer<LexemeWordBar> m_wordBar;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_column;
    QList<QPointer<LexemeSectionView>> m_sections;
    int m_lastScroll = 0;
    int m_bodyBuilds = 0;
    int m_columnBuilds = 0;
    bool m_bookNamesAsked = false;
};
