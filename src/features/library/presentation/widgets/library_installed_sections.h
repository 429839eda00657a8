#pragma once

#include "models/commentary_manifest_entry.h"
#include "services/asset_packs/asset_pack.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class AssetPackStore;
class CommentatorDirectoryProvider;
class QVBoxLayout;

// The installed rows' layout: on the desktop shell a grid of cells at most 480 wide (as
// many columns as fit), each 140 high, 12 apart both ways, no padding, as tall as its
// rows; elsewhere the rows in one column. Takes over `rows`.
QWidget *installedRowsLayout(const QWidget *context, const QList<QWidget *> &rows);

// The grid form of the rows' layout, laid out again at every width.
class InstalledRowsGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kMaxCellWidth = 480;
    static constexpr int kCellHeight = 140;
    static constexpr int kSpacing = 12;

    // Takes over `rows`.
    explicit InstalledRowsGrid(const QList<QWidget *> &rows, QWidget *parent = nullptr);

    static int columnsFor(int width);
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_rows;
};

// "Installed Commentaries": the commentaries on the device, built in ("Bundled resource",
// no remove button) or downloaded ("Downloaded to this device"). A row whose id the
// commentator directory holds opens "/theologian/<id>" and shows "Open"; every other row,
// and every row before the directory has loaded, opens "/commentaries/catalog".
class LibraryInstalledCommentariesSection : public QWidget
{
    Q_OBJECT

public:
    // Without a provider, the process's.
    LibraryInstalledCommentariesSection(QList<CommentaryManifestEntry> manifest, QSet<QString> removing,
        std::function<void(const QString &id)> onRemove, CommentatorDirectoryProvider *directory = nullptr, QWidget *parent = nullptr);

private:
    void rebuild();

    QList<CommentaryManifestEntry> m_manifest;
    QSet<QString> m_removing;
    std::function<void(const QString &)> m_onRemove;
    CommentatorDirectoryProvider *m_directory;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_card;
};

// "Installed Lexicon": the four lexicon data packs on the device, built in ("Built into
// this version of the app") or downloaded ("Downloaded · 26 MB", removable), following the
// asset-pack store; "Checking this device…" until its first check. It removes downloaded
// packs itself, each row busy while its pack goes; a failed removal clears the busy mark
// and says "Remove failed: " and why.
class LibraryLexiconSection : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNothingInstalled = QStringLiteral(
        "Nothing on this device yet. Dictionary entries stream while you are online; the counts, concordance and word study need their "
        "data downloaded from Browse.");

    // Without a store, the app's.
    explicit LibraryLexiconSection(AssetPackStore *store = nullptr, QWidget *parent = nullptr);

    const QSet<QString> &removing() const { return m_removing; }
    // Removes a downloaded pack.
    Task<> _remove(AssetPack pack);

private:
    static Task<> removePack(QPointer<LibraryLexiconSection> self, AssetPack pack);
    void rebuild();

    QPointer<AssetPackStore> m_store;
    QSet<QString> m_removing;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_card;
};

// The four lexicon packs, in their fixed order.
QStringList libraryLexiconPackIds();
