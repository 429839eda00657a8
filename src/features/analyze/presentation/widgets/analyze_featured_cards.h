#pragma once

#include "features/analyze/domain/analyze_home_data.h"
#include "models/featured_verse.h"

#include <QWidget>

#include <functional>

class AnalyzeFeaturedShell;
class TickerProvider;

// The analysis of the day in the hub's turning rainbow frame: "TODAY · <KIND>", the
// passage pills, the hook (two lines), the theme bar of a one-passage analysis with shares
// or else the ready line, and the go button of its kind. A tap anywhere is the one action.
class AnalyzeFeaturedCard : public QWidget
{
    Q_OBJECT

public:
    AnalyzeFeaturedCard(
        const FeaturedVerse &verse, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    AnalyzeFeaturedShell *shell() const { return m_shell; }

private:
    AnalyzeFeaturedShell *m_shell;
};

// The topic analysis of the day: "TODAY · TOPIC ANALYSIS", the verse's pill, its text, its
// first four topics as tinted chips (a verified mark on confessional ones) with "+<n> more"
// for the rest of the total, the ready line and "See what this verse is about".
class AnalyzeTopicFeaturedCard : public QWidget
{
    Q_OBJECT

public:
    AnalyzeTopicFeaturedCard(
        const FeaturedTopicVerse &topics, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    AnalyzeFeaturedShell *shell() const { return m_shell; }

private:
    AnalyzeFeaturedShell *m_shell;
};
