#pragma once

#include "features/devotional/application/devotional_letter_hymn_rules.h"
#include "utils/async.h"

#include <QString>
#include <QWidget>

#include <optional>

class AssetSource;
class HymnDataService;
class QLabel;
class QVBoxLayout;

// The hymn's name over its score, centred: the title in bold, the first line in italics
// between quotes and the meta line, small and muted; blank lines are left out.
class DevotionalHymnMetaHeader : public QWidget
{
    Q_OBJECT

public:
    DevotionalHymnMetaHeader(
        const QString &title, const std::optional<QString> &firstLine, const std::optional<QString> &metaLine, QWidget *parent = nullptr);

    QString titleText() const;
    // Empty when not shown.
    QString firstLineText() const;
    QString metaLineText() const;

private:
    QLabel *m_title = nullptr;
    QLabel *m_firstLine = nullptr;
    QLabel *m_metaLine = nullptr;
};

struct DevotionalHymnViewDeps
{
    // Defaults are the process's.
    HymnDataService *hymns = nullptr;
    const AssetSource *assets = nullptr;
};

// The hymn step of the session, given the step's link: a header naming the hymn over the
// player of the app's sample score with its piano and organ recordings and the day's
// hymn's lyrics. The header folds away once the reader has started listening and stays
// folded; only then may the score be zoomed in.
class DevotionalHymnView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFoldMs = 220;
    static constexpr int kSamplePasses = 3;

    explicit DevotionalHymnView(QString route, QWidget *parent = nullptr, DevotionalHymnViewDeps deps = {});

    QString route() const { return m_route; }
    bool isLoading() const { return !m_load.isReady(); }
    // Null while loading, and once folded away or without a title.
    DevotionalHymnMetaHeader *header() const { return m_header; }
    // The hymns' score player; null while loading.
    QWidget *player() const { return m_player; }
    bool headerCollapsed() const { return m_collapsed; }
    std::optional<DevotionalHymnScoreBundle> bundle() const;

    // What the player reports of the listened share.
    void onFraction(double fraction);

Q_SIGNALS:
    void rebuilt();

private:
    void rebuild();
    void foldHeader();

    QString m_route;
    DevotionalHymnViewDeps m_deps;
    SharedFuture<DevotionalHymnScoreBundle> m_load;
    bool m_collapseRequested = false;
    bool m_collapsed = false;
    DevotionalHymnMetaHeader *m_header = nullptr;
    QWidget *m_player = nullptr;
};
