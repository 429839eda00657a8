#pragma once

#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class AssetPackStore;
class BibleAudioStorageService;
class BibleDownloadStore;
class CommentaryStorageService;
class CommentatorDirectoryProvider;
class ConfessionStorageService;
class HymnStorageService;
class LetterStorageService;

// What the installed view reads; each left out is the app's own.
struct LibraryInstalledSources
{
    BibleDownloadStore *downloads = nullptr;
    BibleAudioStorageService *bibleAudio = nullptr;
    CommentaryStorageService *commentaries = nullptr;
    ConfessionStorageService *confessions = nullptr;
    LetterStorageService *letters = nullptr;
    HymnStorageService *hymns = nullptr;
    AssetPackStore *assetPacks = nullptr;
    CommentatorDirectoryProvider *directory = nullptr;

    // The same sources with every absent one filled with the app's.
    LibraryInstalledSources resolved() const;
};

// The library's removal callbacks, each given an item's id (a translation id for Bible
// audio), in the view's order.
struct LibraryRemovalHandlers
{
    std::function<void(const QString &)> translation;
    std::function<void(const QString &)> bibleAudio;
    std::function<void(const QString &)> commentary;
    std::function<void(const QString &)> confession;
    std::function<void(const QString &)> letterCollection;
    std::function<void(const QString &)> hymnal;
};

// "Installed": what is on the device in seven sections (translations, Bible audio,
// commentaries, creeds, letters, hymns, lexicon data), each row removable. On the desktop
// shell the sections stand in two columns 16 apart, sections 1, 3, 5 and 7 in the first;
// elsewhere in one column in order. Built when first shown; rebuilds when a translation
// download changes, when `rebuild` is called and when the window crosses the desktop width
// (a rebuild asked while hidden waits for the next show).
class LibraryInstalledView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumnGap = 16;
    static constexpr int kSectionGap = 16;

    // The seven sections, in their order.
    enum class Section { translations, bibleAudio, commentaries, creeds, letters, hymns, lexicon };
    static constexpr int kSectionCount = 7;

    LibraryInstalledView(
        QSet<QString> removing, LibraryRemovalHandlers handlers, LibraryInstalledSources sources, QWidget *parent = nullptr);

    void setRemoving(QSet<QString> removing);
    void rebuild();
    // Makes one section again in its place, after its content changed.
    void rebuildSection(Section section);

    // The seven sections in order.
    const QList<QWidget *> &sections() const { return m_sections; }
    // The sections of each column: one column off the desktop shell.
    QList<QList<QWidget *>> columns() const;
    bool builtForDesktop() const { return m_desktop; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeSection(Section section, QWidget *holder);

    QSet<QString> m_removing;
    LibraryRemovalHandlers m_handlers;
    LibraryInstalledSources m_sources;
    QPointer<QWidget> m_body;
    QList<QWidget *> m_holders;
    QList<QWidget *> m_sections;
    // The sections' indexes in each column.
    QList<QList<int>> m_columnSlots;
    bool m_desktop = false;
    QueuedRebuild m_rebuildQueue{this, [this] { rebuild(); }};
    bool m_dirty = true;
};
