#pragma once

#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/domain/analyze_see_all_kind.h"
#include "features/analyze/presentation/screens/analyze_launch.h"
#include "utils/task.h"

#include <QList>
#include <QWidget>

class AnalyzeQueryController;
class AnalyzeRecentRow;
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
    Task<> load();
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
    Task<> load(const MockAnalyzeRepository &repository);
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

// The user's analyses: "Saved" and "Recent" (verses, pairs, clusters) as they were when the
// screen was built, or "No analyses yet — pick a passage to start.". A verse or cluster row
// sets the hub's selection and closes the screen; a pair row opens its reference analysis
// above it. `controller` left out: the app's.
class AnalyzeMyAnalysesScreen : public QWidget
{
    Q_OBJECT

public:
    AnalyzeMyAnalysesScreen(const MockAnalyzeRepository &repository, AnalyzeQueryController *controller = nullptr,
        AnalyzeLaunchDeps launch = {}, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    QList<AnalyzeRecentRow *> rows() const;
    // The section headings shown.
    QStringList headings() const;

Q_SIGNALS:
    void loaded();

private:
    Task<> load(const MockAnalyzeRepository &repository);
    void showHome(const AnalyzeHomeData &home);
    AnalyzeQueryController &controller() const;
    void prefillAndReturn(const std::function<void(AnalyzeQueryController &)> &change);

    AnalyzeQueryController *m_controller;
    AnalyzeLaunchDeps m_launch;
    QStackedLayout *m_body;
    bool m_loading = true;
};

// Registers "AnalyzeScreen", "AnalyzeSeeAllScreen", "AnalyzeAllThemesScreen", "AnalyzeBrowseTopicsScreen",
// "AnalyzeMyAnalysesScreen" and "AnalyzeStubScreen".
void registerAnalyzeScreens(ScreenFactory &screens);
