#pragma once

#include "features/library/domain/library_history.h"
#include "features/library/domain/library_home_rules.h"
#include "features/library/domain/offline_status.h"
#include "services/asset_packs/asset_pack.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class AssetPackStore;
class CircularProgress;
class QAbstractButton;
class QLabel;
class QProgressBar;
class QToolButton;

// The views of the library's home and of its reference-data pages.
//
// Stand-in: the asset pack row, the two offline notes, the browse card, the shelf grid and
// the history views of the home (century strip and list, timeline heading, featured card)
// in their least form; their look is the library kit's own to settle.

// Pushes `route` on the router that shows `context`.
void pushLibraryRoute(QWidget *context, const QString &route);

// One downloadable pack: title, description, its status line and one control — a ring
// while it downloads or is being removed; for an installed pack "Remove offline copy",
// which asks `confirmRemoveFromDevice` with the title first; for a built-in one "Built
// in"; else "Download for offline" ("Tap to retry" after a failure), off while the store
// downloads any pack.
class AssetPackRow : public QWidget
{
    Q_OBJECT

public:
    AssetPackRow(AssetPack pack, const AssetPackStore &store, bool removing, std::function<void()> onDownload,
        std::function<void()> onRemove, QWidget *parent = nullptr);

    // The line under the description.
    static QString statusLine(const AssetPack &pack, const AssetPackStore &store);

    QString status() const;
    // Each null when not shown.
    CircularProgress *busyRing() const { return m_ring; }
    QToolButton *removeButton() const { return m_remove; }
    QAbstractButton *downloadButton() const { return m_download; }
    QLabel *builtInMark() const { return m_builtIn; }

    // The remove button's action: asks, then removes.
    void askToRemove();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AssetPack m_pack;
    std::function<void()> m_onRemove;
    QLabel *m_status = nullptr;
    CircularProgress *m_ring = nullptr;
    QToolButton *m_remove = nullptr;
    QAbstractButton *m_download = nullptr;
    QLabel *m_builtIn = nullptr;
};

// Whether word study works offline, the progress while the data downloads, and the button
// for everything missing: "Download all · " or, after a failure, "Try again · " with the
// missing size.
class LexiconOfflineNote : public QWidget
{
    Q_OBJECT

public:
    LexiconOfflineNote(const LexiconOfflineStatus &status, std::function<void()> onDownloadAll, QWidget *parent = nullptr);

    QString message() const;
    // Empty when no button shows.
    QString buttonLabel() const;
    QAbstractButton *button() const { return m_button; }
    // Null unless downloading.
    QProgressBar *progressBar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message;
    QAbstractButton *m_button = nullptr;
    QProgressBar *m_bar = nullptr;
};

// Whether the artwork is on this device or streams.
class IllustrationsNote : public QWidget
{
    Q_OBJECT

public:
    explicit IllustrationsNote(const IllustrationsOfflineStatus &status, QWidget *parent = nullptr);
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message;
};

// A catalogue's card on "Browse": icon, title, count line, description, the first four
// chips and the action label; the whole card opens.
class LibraryBrowseCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShownChips = 4;

    LibraryBrowseCard(LibraryBrowseCardSpec spec, std::function<void()> onOpen, QWidget *parent = nullptr);

    const LibraryBrowseCardSpec &spec() const { return m_spec; }
    QStringList shownChips() const;
    void open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LibraryBrowseCardSpec m_spec;
    std::function<void()> m_onOpen;
};

// What the shelf grid shows and opens.
struct LibraryShelfGridInput
{
    LibraryShelfCounts counts = {};
    std::function<void()> openCommentaries = {};
    std::function<void()> openConfessions = {};
    std::function<void()> openLetters = {};
    std::function<void()> openHymns = {};
    std::function<void()> openTranslations = {};
    std::function<void()> openBibleAudio = {};
    LibrarySummaryStatus lexicon = {};
    LibrarySummaryStatus illustrations = {};
    // Content type ("commentary", "letter", "hymn", "confession") to restorable items.
    QMap<QString, int> restorable = {};
    QList<HistoryEntry> commentaryFaces = {};
    QList<HistoryEntry> letterFaces = {};
};

// The tiles "Commentaries", "Letters", "Hymns", "Creeds" (count " on this device", their
// faces, "+n in your account") and "Lexicon" (status value and subtitle), then the chips
// "Translations", "Bible Audio" and "Illustrations" in one row. From 860 px the tiles stand
// in one row of equal heights; below it the first alone, the others in two rows of two.
class LibraryShelfGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOneRowWidth = 860;

    explicit LibraryShelfGrid(LibraryShelfGridInput input, QWidget *parent = nullptr);

    const LibraryShelfGridInput &input() const { return m_input; }
    // The five tiles, then the three chips, in order.
    const QList<QWidget *> &tiles() const { return m_tiles; }
    const QList<QWidget *> &chips() const { return m_chips; }
    // A tile's or chip's visible lines joined by "\n", for finding what it says.
    static QString textOf(const QWidget *tileOrChip);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool apply) const;

    LibraryShelfGridInput m_input;
    QList<QWidget *> m_tiles;
    QList<QWidget *> m_chips;
};

// "Through the centuries", which opens "/library/timeline".
class LibraryTimelineHeading : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryTimelineHeading(QWidget *parent = nullptr);
};

// The eras as a strip of pills with how many entries each holds; each opens its era.
class LibraryCenturyStrip : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryCenturyStrip(const LibraryHistory &history, QWidget *parent = nullptr);
};

// The eras as a column of rows (name, span, count); each opens its era.
class LibraryCenturyList : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryCenturyList(const LibraryHistory &history, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "FROM THE LIBRARY TODAY": the entry's name, caption and summary; opens its page.
class LibraryFeaturedCard : public QWidget
{
    Q_OBJECT

public:
    LibraryFeaturedCard(HistoryEntry entry, bool wide, QWidget *parent = nullptr);
    const HistoryEntry &entry() const { return m_entry; }
    bool wide() const { return m_wide; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    HistoryEntry m_entry;
    bool m_wide;
};
