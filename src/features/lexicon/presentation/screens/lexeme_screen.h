#pragma once

#include "shared/widgets/screen_factory.h"

#include <QString>
#include <QWidget>

#include <memory>

class AppRouter;
class AssetPackStore;
class ConcordanceTrailStore;
class InsightsProviders;
class LexemeOrbitProvider;
class LexemeScreenState;
class LexiconComputations;
class LexiconProviders;
class ScreenFactory;
class TranslationStore;

// What the lexeme page reads; a store left null is the application's.
struct LexemeScreenDeps
{
    LexiconProviders *lexicon = nullptr;
    LexiconComputations *computations = nullptr;
    AssetPackStore *packs = nullptr;
    // The reader's translation (renderings, the concordance trail) and the trail store.
    TranslationStore *translations = nullptr;
    ConcordanceTrailStore *trail = nullptr;
    // The insights' values the chapter line of a filtered book charts.
    InsightsProviders *insights = nullptr;
    // Where words and verses are opened; null: the router the page is shown by.
    AppRouter *router = nullptr;
    // The word orbit maps the Connections tab shows as its map and its list.
    LexemeOrbitProvider *orbits = nullptr;

    // The same with every null store filled from the application.
    LexemeScreenDeps resolved() const;
};

// The page of one Strong's number at "/lexicon/:strong": the header "Lexicon", then the
// word's sections in four tabs (on the desktop shell and on narrow windows) or in one long
// column. The word is handed to the lexicon providers after the first frame. A thin view
// over its LexemeScreenState.
class LexemeScreen : public QWidget, public RouteAwareScreen
{
    Q_OBJECT

public:
    // `strong` as the route has it ("G0026", "g26", or anything at all).
    explicit LexemeScreen(const QString &strong, LexemeScreenDeps deps = {}, QWidget *parent = nullptr);
    ~LexemeScreen() override;

    LexemeScreenState &state() const { return *m_state; }
    // Another word on the same page: published again; the tab and the canon order stay.
    void setStrong(const QString &strong);
    void routeChanged(const RouteMatch &match) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<LexemeScreenState> m_state;
};

// The lexicon's pages: "LexemeScreen" for "/lexicon/:strong".
void registerLexiconScreens(ScreenFactory &screens, LexemeScreenDeps deps = {});
