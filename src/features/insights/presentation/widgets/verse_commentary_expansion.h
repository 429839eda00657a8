#pragma once

#include "services/commentary/commentary_voice.h"
#include "services/commentary/commentator_directory.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

class AppRouter;
class InsightsProviders;
class InsightsTextButton;
class PressableRow;
class QVBoxLayout;

// A verse's commentary under its open row: one voice per commentator, earliest century
// first, each opening on a tap to its comments and "About <name>". Several can be open.
class VerseCommentaryExpansion : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kFailed = QStringLiteral("Commentary could not be loaded.");
    static inline const QString kNoVoice = QStringLiteral(
        "The commentators indexed for this verse are hosted \u2014 connect, or install them from the Library, to read them here.");

    // `router` null: the router that shows the view.
    VerseCommentaryExpansion(
        InsightsProviders *providers, QString bookId, int chapter, int verse, AppRouter *router = nullptr, QWidget *parent = nullptr);

    // The voices by the century of their author's directory entry (9999 for one the directory
    // lacks), then by author name.
    static QList<CommentaryVoice> chronological(const QList<CommentaryVoice> &voices, const CommentatorDirectory &directory);

    bool isLoading() const { return m_loading; }
    // The note shown instead of voices, if any.
    QString noteText() const { return m_note; }
    // The voices' authors in the order shown.
    QStringList authors() const;
    // The header texts of a voice: author, then its century and source label when shown.
    QStringList headerTexts(const QString &author) const;
    PressableRow *headerOf(const QString &author) const;
    bool isOpen(const QString &author) const { return m_open.contains(author); }
    // The open voice's entry texts as shown, and its "About" button (null without one).
    QStringList entryTexts(const QString &author) const;
    InsightsTextButton *aboutOf(const QString &author) const;

private:
    struct Tile
    {
        QString author;
        QStringList header;
        PressableRow *row = nullptr;
        QStringList entries;
        InsightsTextButton *about = nullptr;
    };

    void rebuild();
    QWidget *tile(const CommentaryVoice &voice, const CommentatorDirectory &directory, QWidget *parent);
    const Tile *tileOf(const QString &author) const;

    InsightsProviders *m_providers;
    QString m_bookId;
    int m_chapter;
    int m_verse;
    QPointer<AppRouter> m_router;
    QSet<QString> m_open;
    QWidget *m_content = nullptr;
    bool m_loading = false;
    QString m_note;
    QList<Tile> m_tiles;
    bool m_watchingDirectory = false;
};
