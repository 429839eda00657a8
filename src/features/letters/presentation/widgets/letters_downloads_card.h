#pragma once

#include "services/letters/downloaded_letter.h"
#include "utils/task.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class DownloadedLettersStore;
class LazyRowList;
class LetterDownloadService;
class DownloadsSummaryCard;
class QLabel;
class QVBoxLayout;

// What the downloads card and sheet read and change; left out, each is the app's own.
struct LettersDownloadsDeps
{
    DownloadedLettersStore *downloads = nullptr;
    LetterDownloadService *service = nullptr;
};

// The letters room's "Downloads" card ("3 letters · 1.2 MB · available offline") while any
// letter is kept for offline reading; nothing at all otherwise. A tap opens the sheet.
class LettersDownloadsCard : public QWidget
{
    Q_OBJECT

public:
    explicit LettersDownloadsCard(LettersDownloadsDeps deps = {}, QWidget *parent = nullptr);

    QString line() const;
    QSize sizeHint() const override;

private:
    void refresh();

    LettersDownloadsDeps m_deps;
    DownloadedLettersStore *m_downloads;
    DownloadsSummaryCard *m_card;
};

// The sheet of kept letters, newest first: a tap on one closes the sheet and opens the
// letter in the reader; its delete button removes the narration and then the text at once,
// without asking. It follows every change of the store.
class _LettersDownloadsSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText
        = QStringLiteral("No downloads yet. Tap the download icon on a letter to save it for offline reading.");

    // `onOpen` hears the letter id tapped.
    explicit _LettersDownloadsSheet(LettersDownloadsDeps deps = {}, std::function<void(QString)> onOpen = {}, QWidget *parent = nullptr);

    QString headerLine() const { return m_headerLine; }
    static constexpr int kRowSpacing = 12;

    // The titles listed, in order; empty while the empty text shows.
    QStringList rowTitles() const;
    bool showsEmptyText() const { return m_entries.isEmpty(); }

    Task<> remove(QString letterId);
    void open(const QString &letterId);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void rebuilt();

private:
    void rebuild();
    QWidget *makeRow(const DownloadedLetter &entry);
    // The height of a card with a two-line title, counted for a card not made yet.
    int rowEstimate() const;
    static std::pair<QString, QString> titleOf(const DownloadedLetter &entry);

    LettersDownloadsDeps m_deps;
    DownloadedLettersStore *m_downloads;
    std::function<void(QString)> m_onOpen;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column;
    QString m_headerLine;
    QList<DownloadedLetter> m_entries;
    QWidget *m_header = nullptr;
    LazyRowList *m_list = nullptr;
};

// Opens the sheet on the root navigator of `context` (at most 85 % of the window's
// height); done when it closes. A letter tapped in it is opened at "/letters/<id>" once the
// sheet has closed, so that going back returns to the letters room.
Task<> showLettersDownloadsSheet(QWidget *context, LettersDownloadsDeps deps = {});
