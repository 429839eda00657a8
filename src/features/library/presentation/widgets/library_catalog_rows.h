#pragma once

#include "models/bible_models.h"
#include "services/bible_audio/bible_audio_catalog_entry.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleAudioStorageService;
class BibleDownloadStore;
class CircularProgress;
class FunctionRowSource;
class QLabel;
class QPushButton;
class ReaderScrollView;
class TickerProvider;
struct BibleTranslation;

// Stand-in: the least form of the library's catalogue rows and notes until the library
// hub's own views are built.

// A fixed note of a catalogue page: its sentence on a faint panel with an info mark.
class CatalogNote : public QWidget
{
    Q_OBJECT

public:
    CatalogNote(const QString &text, QWidget *parent = nullptr);

    QString text() const;

private:
    QLabel *m_label;
};

// Stand-in: "Text packs are small…", under the translation catalogue's header.
CatalogNote *translationOfflineNote(QWidget *parent = nullptr);
// Stand-in: "Audio files are large…", above the Bible audio list.
CatalogNote *bibleAudioInternetNote(QWidget *parent = nullptr);

// Stand-in: one downloadable translation: abbreviation, name, status line and control,
// all following the store. The control is a ring while it downloads, "Remove offline copy"
// once kept (removed through the store), else "Download for offline" running `onDownload`.
class BibleTranslationRow : public QWidget
{
    Q_OBJECT

public:
    BibleTranslationRow(const BibleTranslation &translation, BibleDownloadStore &store, std::function<void()> onDownload,
        TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    QString translationId() const { return m_id; }
    QString statusText() const;
    // "Download for offline" or "Remove offline copy"; null while the ring shows.
    QPushButton *control() const;
    // Null until the first download.
    CircularProgress *ring() const { return m_ring; }

    // "Downloading… 42%", the store's error with " Tap to retry.", "Available offline" or
    // "Streams online · download to read offline".
    static QString statusFor(const BibleDownloadStore &store, const QString &translationId);

private:
    void refresh();

    QString m_id;
    BibleDownloadStore &m_store;
    std::function<void()> m_onDownload;
    TickerProvider *m_ticker = nullptr;
    QLabel *m_status;
    QPushButton *m_control;
    CircularProgress *m_ring = nullptr;
};

// What the Bible audio list shows.
struct BibleAudioCatalogListData
{
    QList<BibleAudioCatalogEntry> entries;
    std::function<QList<BibleBookMeta>(const QString &translationId)> booksFor;
    QSet<QString> expanded;
    // Running book downloads by the book's audio id ("<translation>:<book>").
    QHash<QString, double> bookProgress;
    // Running whole-edition downloads by translation id.
    QHash<QString, double> editionProgress;
};

struct BibleAudioCatalogListActions
{
    std::function<void(QString translationId)> toggle;
    std::function<void(BibleAudioCatalogEntry entry)> downloadAll;
    std::function<void(BibleAudioCatalogEntry entry, QString bookId)> download;
    std::function<void(BibleAudioCatalogEntry entry, QString bookId)> remove;
};

// Stand-in: the narrated editions, each a header (name; reader and licence; books
// installed of all books; the expand toggle; "Download all books", or while a run goes
// the stop control with its ring) and, expanded, a row per book with its ring, the check
// that removes it or the download button. Rows are built as they scroll into view.
class BibleAudioCatalogList : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        int entry = 0;
        // Empty for the translation's header.
        QString bookId;
        BibleBookMeta book;
    };

    BibleAudioCatalogList(BibleAudioCatalogListActions actions, BibleAudioStorageService *storage, TickerProvider *ticker = nullptr,
        QWidget *parent = nullptr);
    ~BibleAudioCatalogList() override;

    void setData(BibleAudioCatalogListData data);
    const BibleAudioCatalogListData &data() const { return m_data; }
    // The rows in order: each entry's header, then its books when expanded.
    const QList<Row> &rows() const { return m_rows; }
    ReaderScrollView *view() const { return m_view; }

private:
    QWidget *buildRow(int index) const;
    // Sets a built row's counts and trailing control from the data.
    void applyRow(int index, QWidget *view) const;
    QStringList entryIds() const;

    BibleAudioCatalogListActions m_actions;
    BibleAudioStorageService &m_storage;
    TickerProvider *m_ticker;
    BibleAudioCatalogListData m_data;
    QList<Row> m_rows;
    // Per entry: its books and how many are installed, as of the last setData.
    QList<QList<BibleBookMeta>> m_books;
    QList<int> m_installed;
    QStringList m_entryIds;
    bool m_built = false;
    // The views of the rows built since the rows last changed, by row.
    mutable QHash<int, QPointer<QWidget>> m_views;
    ReaderScrollView *m_view;
    std::unique_ptr<FunctionRowSource> m_source;
};

// A round control holding a progress ring with an icon in its middle (the stop control
// of a running edition).
class RingIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    RingIconButton(
        const QString &icon, const QString &tooltip, std::optional<double> fraction, TickerProvider *ticker, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }
    CircularProgress *ring() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    CircularProgress *m_ring;
};
