#pragma once

#include "features/library/domain/library_history.h"
#include "features/library/domain/library_home_rules.h"
#include "features/library/domain/offline_status.h"
#include "services/asset_packs/asset_pack.h"
#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AssetPackStore;
class CircularProgress;
class QAbstractButton;
class QLabel;
class CatalogNote;
class LinearProgressBar;
class QToolButton;

// The views of the library's home and of its reference-data pages.
//
// The asset pack row and the two offline notes; the browse card; the shelves (tiles,
// chips, marks and their grid); and the history views of the home: the timeline heading,
// the century strip and list, and the featured card of the day.

// Pushes `route` on the router that shows `context`.
void pushLibraryRoute(QWidget *context, const QString &route);

// One downloadable pack in the catalogue rows' frame: title, description, its status line
// (red after a failure) and one control — a spinner while it downloads or is being
// removed; for an installed pack (also when built in) "Remove offline copy", which asks
// `confirmRemoveFromDevice` with the title first; for a built-in one the "Built in" check;
// else "Download for offline" ("Tap to retry" after a failure), off while the store
// downloads any pack; none once a download found nothing published for the pack.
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
    // Its text is its tooltip.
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

// The lexicon-data page's note: whether word study works offline; while a required pack
// downloads a 5 px bar (moving at exactly 0) and "p% — you can keep reading while this
// finishes."; else, with packs missing, the button for all of them: "Download all · " or,
// after a failure, "Try again · " with the missing size.
class LexiconOfflineNote : public QWidget
{
    Q_OBJECT

public:
    LexiconOfflineNote(const LexiconOfflineStatus &status, std::function<void()> onDownloadAll, QWidget *parent = nullptr);

    QString message() const;
    QString icon() const;
    // Empty when no button shows.
    QString buttonLabel() const;
    QAbstractButton *button() const { return m_button; }
    // Null unless downloading.
    LinearProgressBar *progressBar() const { return m_bar; }

private:
    CatalogNote *m_note;
    QAbstractButton *m_button = nullptr;
    LinearProgressBar *m_bar = nullptr;
};

// The illustrations page's note: whether the artwork is on this device or streams, or that
// none is published to download.
class IllustrationsNote : public QWidget
{
    Q_OBJECT

public:
    explicit IllustrationsNote(const IllustrationsOfflineStatus &status, QWidget *parent = nullptr);
    QString message() const;
    QString icon() const;

private:
    CatalogNote *m_note;
};

// A catalogue's card on "Browse": the icon on a light tile, title and count line, a
// chevron, the description, the first four tags and the action label; the whole card
// opens.
class LibraryBrowseCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShownChips = 4;

    LibraryBrowseCard(LibraryBrowseCardSpec spec, std::function<void()> onOpen, QWidget *parent = nullptr);

    const LibraryBrowseCardSpec &spec() const { return m_spec; }
    QStringList shownChips() const;
    void open();

private:
    LibraryBrowseCardSpec m_spec;
    std::function<void()> m_onOpen;
};

// The mark of a shelf tile without faces: a parchment-tinted box 40 high with an icon, or
// a short glyph text when there is no icon.
class ShelfMark : public QWidget
{
    Q_OBJECT

public:
    // `icon` a Material symbol name; empty to show `glyph`.
    ShelfMark(const QString &icon, const QString &glyph = QString(), QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_glyph;
};

// A large shelf tile on its accent: the visual (faces or a mark), the title, the subtitle,
// an optional detail, and "+n in your account" when the account holds more. Horizontal:
// the text beside the visual; else the visual above the text, pushed apart.
class LibraryShelfTile : public QWidget
{
    Q_OBJECT

public:
    LibraryShelfTile(const QString &title, const QString &subtitle, const std::optional<QString> &detail, Color accent, QWidget *visual,
        std::function<void()> onTap, int accountCount, bool horizontal, QWidget *parent = nullptr);

    // The visible lines, in order.
    const QStringList &lines() const { return m_lines; }
    bool horizontal() const { return m_horizontal; }

private:
    QStringList m_lines;
    bool m_horizontal;
};

// A small shelf chip: the icon and a chevron, the label, the value and the caption.
class LibraryShelfChip : public QWidget
{
    Q_OBJECT

public:
    LibraryShelfChip(const QString &icon, const QString &label, const QString &value, const QString &caption, std::function<void()> onTap,
        QWidget *parent = nullptr);
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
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

// The tiles "Commentaries", "Letters", "Hymns", "Creeds" and "Lexicon", then the chips
// "Translations", "Bible Audio" and "Illustrations". From 860 px the tiles stand in one
// row; below it the Commentaries tile lies across the width above two rows of two. Every
// row's boxes share one width and the tallest one's height.
class LibraryShelfGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOneRowWidth = 860;

    explicit LibraryShelfGrid(LibraryShelfGridInput input, QWidget *parent = nullptr);

    const LibraryShelfGridInput &input() const { return m_input; }
    // The five tiles as laid out now (the Commentaries tile of the current width), then
    // the three chips, in order.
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
    // The Commentaries tile standing (wide grid) and lying (narrow grid).
    QWidget *m_commentariesUpright = nullptr;
    QWidget *m_commentariesAcross = nullptr;
    QList<QWidget *> m_tiles;
    QList<QWidget *> m_chips;
};

// "Through the centuries" and a "Timeline" button that opens "/library/timeline".
class LibraryTimelineHeading : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryTimelineHeading(QWidget *parent = nullptr);
};

// The six eras as stops on a line, each a sixth of the width: a dot in the era's mark,
// the short label and the range; each opens the timeline at its era.
class LibraryCenturyStrip : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryCenturyStrip(QWidget *parent = nullptr);
    const QList<QWidget *> &stops() const { return m_stops; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_stops;
};

// "Through the centuries" in a card and a row per era: its dot, title and range over the
// blurb, how many entries it holds (when any) and a chevron; each opens its era.
class LibraryCenturyList : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryCenturyList(const LibraryHistory &history, QWidget *parent = nullptr);
    const QList<QWidget *> &rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QWidget *> m_rows;
};

// "FROM THE LIBRARY TODAY" on the entry's accent: the portrait or placeholder, name,
// caption and summary, the key dates (4 wide, 3 narrow) and the story button; the whole
// card opens the entry's page. Wide, the button keeps to the bottom of whatever height the
// row gives the card.
class LibraryFeaturedCard : public QWidget
{
    Q_OBJECT

public:
    LibraryFeaturedCard(HistoryEntry entry, bool wide, QWidget *parent = nullptr);
    const HistoryEntry &entry() const { return m_entry; }
    bool wide() const { return m_wide; }
    // "Read its story", "Read its history" or "Read the story".
    static QString storyLabel(const HistoryEntry &entry);
    const QList<HistoryEvent> &keyDates() const { return m_keyDates; }
    QWidget *storyButton() const { return m_story; }
    void open();

private:
    HistoryEntry m_entry;
    bool m_wide;
    QList<HistoryEvent> m_keyDates;
    QWidget *m_story = nullptr;
};
