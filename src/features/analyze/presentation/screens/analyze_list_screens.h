#pragma once

#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/domain/analyze_see_all_kind.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class AssetSource;
class MockAnalyzeRepository;
class QStackedLayout;
class QVBoxLayout;
class ScreenFactory;

// The full list of one kind of the hub's ready-made starting points: every classic pair,
// every classic verse or every starter cluster of its asset (never the fallback
// clusters), loaded when the screen is built. A chosen row closes the screen with its
// item; going back returns nothing.
class AnalyzeSeeAllScreen : public QWidget
{
    Q_OBJECT

public:
    // `assets` left out: the app's.
    explicit AnalyzeSeeAllScreen(AnalyzeSeeAllKind kind, const AssetSource *assets = nullptr, QWidget *parent = nullptr);

    AnalyzeSeeAllKind kind() const { return m_kind; }
    // The rows once loaded.
    const QList<AnalyzeSeeAllRowData> &rows() const { return m_rows; }
    bool isLoading() const { return m_loading; }

    static QString titleFor(AnalyzeSeeAllKind kind);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    void showRows();
    void appendRowsFrom(qsizetype first);
    void choose(qsizetype row);

    AnalyzeSeeAllKind m_kind;
    const AssetSource *m_assets;
    QStackedLayout *m_body;
    QVBoxLayout *m_listColumn = nullptr;
    QList<AnalyzeSeeAllRowData> m_rows;
    bool m_loading = true;
};

// Every theme met in the hub's analyses with its count, most first ("Covenant · 3
// analyses"), or the built-in themes when none; a row closes the screen with its name.
class AnalyzeAllThemesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeAllThemesScreen(const MockAnalyzeRepository &repository, QWidget *parent = nullptr);

    const QList<ThemeIndexEntry> &themes() const { return m_themes; }
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load(const MockAnalyzeRepository &repository);
    void showThemes();

    QStackedLayout *m_body;
    QList<ThemeIndexEntry> m_themes;
    bool m_loading = true;
};

// One rail of the heaviest verses per built-in topic group; a chosen verse closes the
// screen with its `HeavyVerse`.
class AnalyzeBrowseTopicsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeBrowseTopicsScreen(QWidget *parent = nullptr);
};

// The placeholder of a part of the hub not built yet: its title in the bar, "Coming soon"
// and a line under a centred icon.
class AnalyzeStubScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeStubScreen(const QString &title, QWidget *parent = nullptr);
};

// Registers "AnalyzeSeeAllScreen", "AnalyzeAllThemesScreen", "AnalyzeBrowseTopicsScreen"
// and "AnalyzeStubScreen".
void registerAnalyzeScreens(ScreenFactory &screens);
