#pragma once

#include "features/bible/application/navigation/inspector_spot_hold.h"
#include "features/bible/domain/desktop_inspector.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class DesktopInspectorSide;
class QWidget;

// What the inspector asks of the reader and does to it.
struct BibleScreenInspectorDeps
{
    DesktopInspectorSide *side = nullptr;
    // The window is wide enough for the panel (the desktop shell is in use).
    std::function<bool()> usePanel;
    // Resets the word-study state (the selection) and closes the word-study sheet.
    std::function<void()> closeWordStudy;
    // Closes the sources view, forgets the word it was opened from and, unless word study
    // is open, clears the word selection.
    std::function<void()> dismissSources;
    // The book and chapter the reader shows now (the insights key follows them).
    std::function<std::optional<QString>()> displayedBookId;
    std::function<std::optional<int>()> displayedChapter;
    // Builds the insights view for a book (and chapter) with the given close action.
    std::function<QWidget *(const QString &bookId, std::optional<int> chapter, std::function<void()> close)> buildInsights;
    // After the next frame, while the reader is still there.
    std::function<void(std::function<void()>)> afterFrame;
    InspectorSpotHold *hold = nullptr;
};

// The desktop inspector beside the reading column: which scope it shows (word study or
// word actions, a verse's sources, a book's insights) and its content, switched with a
// cross-fade when the subject changes. Closing starts the reading-spot hold, which any
// show cancels; a window narrowed below the panel's threshold closes the panel after the
// frame (the content is closed, never moved to a bottom sheet).
class BibleScreenInspector : public QObject
{
    Q_OBJECT

public:
    explicit BibleScreenInspector(BibleScreenInspectorDeps deps, QObject *parent = nullptr);

    std::optional<DesktopInspectorScope> scope() const { return m_scope; }
    QWidget *content() const;
    // The switcher's key for the state now.
    QString key() const;
    const std::optional<QString> &wordStudyKey() const { return m_wordStudyKey; }
    bool isOpen() const { return m_scope.has_value(); }

    void showWordStudy(QWidget *body, const QString &sheetKey);
    void showSources(QWidget *body, const QString &verseId);
    void dismissSources();
    void showInsights(const QString &bookId, std::optional<int> chapter = std::nullopt);
    void clear(std::optional<DesktopInspectorScope> onlyScope = std::nullopt);
    // On every build of the reader.
    void syncWithLayout();
    // The displayed chapter changed: the insights key follows it.
    void refreshKey();

Q_SIGNALS:
    void changed();

private:
    void show(DesktopInspectorScope scope, QWidget *body);

    BibleScreenInspectorDeps m_deps;
    std::optional<DesktopInspectorScope> m_scope;
    std::optional<QString> m_wordStudyKey;
    std::optional<QString> m_sourcesVerseId;
    std::optional<QString> m_insightsBook;
    std::optional<int> m_insightsChapter;
    bool m_syncPending = false;
};
