#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class DownloadedLettersStore;
class LetterDownloadService;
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

    QString line() const { return m_line; }
    QSize sizeHint() const override;

private:
    void refresh();

    LettersDownloadsDeps m_deps;
    DownloadedLettersStore *m_downloads;
    QWidget *m_card;
    QLabel *m_lineLabel;
    QString m_line;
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
    // The titles shown, in order; empty while the empty text shows.
    QStringList rowTitles() const { return m_rowTitles; }
    bool showsEmptyText() const { return m_rowTitles.isEmpty(); }

    QCoro::Task<> remove(QString letterId);
    void open(const QString &letterId);

Q_SIGNALS:
    void rebuilt();

private:
    void rebuild();

    LettersDownloadsDeps m_deps;
    DownloadedLettersStore *m_downloads;
    std::function<void(QString)> m_onOpen;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column;
    QString m_headerLine;
    QStringList m_rowTitles;
};

// Opens the sheet on the root navigator of `context` (at most 85 % of the window's
// height); done when it closes. A letter tapped in it is opened at "/letters/<id>" once the
// sheet has closed, so that going back returns to the letters room.
QCoro::Task<> showLettersDownloadsSheet(QWidget *context, LettersDownloadsDeps deps = {});
