#pragma once

#include "features/study/application/note_embed_resolvers.h"
#include "models/commentary_entry.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class HymnDataService;
class InsertPreviewRow;
class InsertSourceRow;
class LetterDataService;
class LexiconService;
class QLabel;
class QLineEdit;

// What the sheet reads and the pickers it opens; each left out is the app's own.
struct InsertReferenceDeps
{
    BibleTextSource *texts = nullptr;
    LexiconService *lexicons = nullptr;
    LetterDataService *letters = nullptr;
    HymnDataService *hymns = nullptr;
    BibleStudyStore *study = nullptr;
    std::function<Task<std::optional<QString>>(QWidget *context)> askStrongNumber;
    std::function<Task<std::optional<CommentaryEntry>>(QWidget *context, QList<CommentaryEntry> entries, QString reference)>
        pickCommentary;
    std::function<Task<std::optional<Letter>>(QWidget *context, QString line)> pickLetter;
    std::function<Task<std::optional<Hymn>>(QWidget *context, QString line)> pickHymn;
};

// The sheet the note editor's Insert button opens: a reference typed and previewed
// ("Insert John 3:16 (KJV)"), or a hymn, letter, commentary entry of the note's verse or
// lexicon entry picked, closes it with the embed block; what cannot be found shows its
// sentence in a snack bar and leaves the sheet open with the field as it was. While a
// resolver waits the sheet is busy; every step after a wait checks it is still open.
class InsertReferenceSheet : public QWidget
{
    Q_OBJECT

public:
    InsertReferenceSheet(QString translationId, std::optional<NoteVerseContext> verse, InsertReferenceDeps deps, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    // Shown only while the field parses as a reference.
    InsertPreviewRow *previewRow() const { return m_preview; }
    // Hymns, Letters, Commentaries, Lexicon.
    QList<InsertSourceRow *> sourceRows() const { return m_sources; }
    bool isBusy() const { return m_busy; }

private:
    bool isOpen() const;
    void rebuild();
    void setBusy(bool busy);
    void finish(std::optional<NoteBlock> block, const QString &error);

    Task<> insertBible();
    Task<> pickLexicon();
    Task<> pickCommentary();
    Task<> pickLetter();
    Task<> pickHymn();

    QString m_translationId;
    std::optional<NoteVerseContext> m_verse;
    InsertReferenceDeps m_deps;
    bool m_busy = false;
    QLineEdit *m_field;
    InsertPreviewRow *m_preview;
    QList<InsertSourceRow *> m_sources;
};

// Opens the sheet on the root navigator of `context`; the chosen embed block, or none when
// the sheet is dismissed.
Task<std::optional<NoteBlock>> showInsertReferenceSheet(
    QWidget *context, QString translationId, std::optional<NoteVerseContext> verse = std::nullopt, InsertReferenceDeps deps = {});
