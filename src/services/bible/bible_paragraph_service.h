#pragma once

#include "models/bible_mark_models.h"
#include "services/bible/paragraph_sidecar.h"
#include "utils/task.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class AssetSource;
class BibleSmallCapsService;
class RemoteBibleService;

// Paragraph starts, poetry verses and indented poetic lines per translation, for the
// reader's layout. A translation's marks come either from its sidecar file (read once per
// run) or chapter by chapter with online and licensed text. No error leaves this class:
// a sidecar that cannot be read or parsed makes the translation "missing" and every query
// then answers false, empty or 0.
class BibleParagraphService
{
public:
    // The text of a translation's sidecar, or none when it has none.
    using SidecarReader = std::function<Task<std::optional<QString>>(QString translationId)>;

    struct Deps
    {
        SidecarReader readSidecar; // default: readParagraphSidecar
        BibleSmallCapsService *smallCaps = nullptr; // default: the shared instance
    };

    static BibleParagraphService &instance();
    BibleParagraphService();
    explicit BibleParagraphService(Deps deps);

    // Reads the sidecar once. Returns at once when marks are held, the sidecar is known
    // to be missing, or another caller is reading it (that caller's completion is what
    // the reader waits for).
    Task<> ensureLoaded(QString translationId);
    // Marks are held for the translation, or its sidecar is known to be missing.
    bool isLoaded(const QString &translationId) const;

    bool isParagraphStart(const QString &bookId, int chapter, const QString &translationId, int verse) const;
    bool isPoetry(const QString &bookId, int chapter, const QString &translationId, int verse) const;
    QList<PoeticLine> poeticLines(const QString &bookId, int chapter, const QString &translationId, int verse) const;
    // The chapter came with complete line data; or the translation's sidecar says its
    // line data is complete and the book has line data at all.
    bool hasCompleteLines(const QString &bookId, int chapter, const QString &translationId) const;
    // The largest indent level of the chapter's lines (0 when none), computed once.
    int deepestLineLevel(const QString &bookId, int chapter, const QString &translationId);

    // Records one chapter's marks (online chapters and licensed books). The translation
    // then counts as loaded, so its sidecar is never read afterwards.
    void setOnlineChapter(const QString &bookId, int chapter, bool completeLines, const QList<int> &paragraphStarts,
        const VerseLines &lines, const QList<int> &poetryVerses, const QString &translationId);

private:
    bool holdsMarks(const QString &translationId) const;
    void install(const QString &translationId, const ParagraphSidecar &sidecar);

    Deps m_deps;
    QHash<QString, ParagraphSidecar::VerseSets> m_paragraphs;
    QHash<QString, ParagraphSidecar::VerseSets> m_poetry;
    QHash<QString, ParagraphSidecar::BookLines> m_lines;
    QSet<QString> m_completeChapters;
    QSet<QString> m_completeTranslations;
    QHash<QString, int> m_deepestLevels;
    QSet<QString> m_loading;
    QSet<QString> m_missing;
};

// The sidecar text of a translation: the built-in asset
// "assets/bible/translations/<id>/paragraphs.json", else, for a downloadable translation,
// the pack's "paragraphs.json" (device copy first, then the bucket); none when neither
// can be read. Ids that could leave the translations folder are never looked up.
Task<std::optional<QString>> readParagraphSidecar(
    QString translationId, const AssetSource *assets = nullptr, RemoteBibleService *remote = nullptr);
