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
class QToolButton;
class QVBoxLayout;
class ReaderScrollView;
class TickerProvider;
struct BibleTranslation;

// The rows and notes of the library's catalogue pages: the translation row, the Bible
// audio list with its edition headers and book rows, and the notes that tell what works
// offline. Their words come from LibraryRowTexts; they hold no state of their own.

// The frame of an offline note (radius 10, the light surface with a thin border, inset
// from the page's sides like its header: `sideInset`, 0 on a page that pads its content
// itself): the muted icon at the top beside the text in the secondary colour. `body()`
// takes what a note shows under its text.
class CatalogNote : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageInset = 16;

    CatalogNote(const QString &icon, const QString &text, int sideInset = kPageInset, QWidget *parent = nullptr);

    QString text() const;
    QString icon() const { return m_icon; }
    QVBoxLayout *body() const { return m_body; }

private:
    QString m_icon;
    QLabel *m_label;
    QVBoxLayout *m_body;
};

// "Text packs are small…", under the translation catalogue's header.
CatalogNote *translationOfflineNote(QWidget *parent = nullptr);
// "Audio files are large…", above the Bible audio list while it shows.
CatalogNote *bibleAudioInternetNote(QWidget *parent = nullptr);

// The frame of a catalogue row: radius 10, the surface colour, a light border, painted in
// `view`'s contents rectangle.
void paintCatalogRowFrame(QWidget *view);

// One downloadable translation in a rounded frame (radius 10, the surface colour, a light
// border, 8 apart): abbreviation, name and the status line (red for an error), following
// the store; the control is a 34 × 34 spinner while it downloads, "Remove offline copy"
// once kept (removed at once through the store), else the download button running
// `onDownload`, an error mark after a failure.
class BibleTranslationRow : public QWidget
{
    Q_OBJECT

public:
    BibleTranslationRow(const BibleTranslation &translation, BibleDownloadStore &store, std::function<void()> onDownload,
        TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    QString translationId() const { return m_id; }
    QString statusText() const;
    bool statusIsError() const { return m_error; }
    // The download, retry or remove button (its text is its tooltip); null while the
    // spinner shows.
    QToolButton *control() const;
    // Null until the first download.
    CircularProgress *ring() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    const BibleTranslation &m_translation;
    QString m_id;
    BibleDownloadStore &m_store;
    std::function<void()> m_onDownload;
    TickerProvider *m_ticker = nullptr;
    QLabel *m_status;
    QToolButton *m_control;
    CircularProgress *m_ring = nullptr;
    bool m_error = false;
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

// The narrated editions (side insets 16, 24 below the end), each a header — an ink well of
// radius 12 with the name, the reader and licence, the count line, "Download all books" or
// while a run goes the stop control with its ring, and a chevron that turns a quarter in
// 180 ms when expanded — and, expanded, a row per book with its ring, the check that
// removes it at once or the download button. Rows are built as they scroll into view; a
// progress tick changes only the rows whose values changed.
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
    // How each edition stood before the rows last changed, until its header is made.
    mutable QHash<QString, std::optional<bool>> m_wasExpanded;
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

    QSize sizeHint() const override { return {40, 40}; }
    CircularProgress *ring() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    CircularProgress *m_ring;
};
