#pragma once

#include "features/confessions/application/confession_saved.h"
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"
#include "models/confession_document.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class ConfessionReaderStore;
class ConfessionSavedSectionCard;
class ConfessionsSearchPill;
class QVBoxLayout;
class ScreenFactory;

// What the saved screen lists below its search: the documents saved whole (only while no
// query is typed), then "Sections" with every group of saved sections after the search;
// or one of the two empty states.
class ConfessionSavedScreenBody : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNothingSaved = QStringLiteral("Nothing saved yet.");
    static inline const QString kNothingSavedLine = QStringLiteral("Tap Save under any section while reading — it lands here.");

    ConfessionSavedScreenBody(QList<ConfessionDocument> documents, QList<ConfessionSavedGroup> groups, QString query,
        ConfessionOpenDocument onOpenDocument, ConfessionOpenSection onOpenSection, QWidget *parent = nullptr);

    // "No saved sections match “grace”."
    static QString noMatchTitle(const QString &query);

    const QList<ConfessionSavedGroup> &filtered() const { return m_filtered; }
    // The empty state's title; empty while something is listed.
    QString emptyTitle() const { return m_emptyTitle; }
    // Null while the documents part is hidden.
    QWidget *documentsPart() const { return m_documents; }
    QList<QWidget *> documentCards() const { return m_documentCards; }
    QList<ConfessionSavedSectionCard *> sectionCards() const { return m_sectionCards; }
    // The count on the "Sections" label; -1 without the label.
    int sectionsCount() const { return m_sectionsCount; }

private:
    static QWidget *_count(int count);
    QWidget *_empty(const QString &title, const std::optional<QString> &line);
    QWidget *_groupHeader(const ConfessionSavedGroup &group);

    QList<ConfessionSavedGroup> m_filtered;
    QString m_emptyTitle;
    QWidget *m_documents = nullptr;
    QList<QWidget *> m_documentCards;
    QList<ConfessionSavedSectionCard *> m_sectionCards;
    int m_sectionsCount = -1;
};

struct ConfessionSavedScreenDeps
{
    // Left out, each is the app's own.
    std::function<Task<QList<ConfessionDocument>>()> loadCatalog = {};
    ConfessionReaderStore *reader = nullptr;
    AppRouter *router = nullptr;
};

// "Saved" at "/confessions/saved": the user's saved documents and sections, the sections
// grouped by document with the most recently saved first, searchable. It loads the
// documents once; saving or unsaving anywhere rebuilds it from the reader store.
class ConfessionSavedScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kHint = QStringLiteral("Search saved sections");

    explicit ConfessionSavedScreen(ConfessionSavedScreenDeps deps = {}, QWidget *parent = nullptr);

    ConfessionsSearchPill *searchPill() const { return m_pill; }
    // Null while the documents have not arrived (or failed to).
    ConfessionSavedScreenBody *body() const;
    bool showsProgress() const { return !m_documents; }
    void rebuildNow() { rebuild(); }

private:
    Task<> load();
    void rebuild();
    void _openDocument(const ConfessionDocument &document);
    void _openSection(const ConfessionDocument &document, const ConfessionSection &section);
    AppRouter *router() const;

    ConfessionSavedScreenDeps m_deps;
    std::optional<QList<ConfessionDocument>> m_documents;
    QString m_query;
    ConfessionsSearchPill *m_pill = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_slot = nullptr;
    QueuedRebuild m_rebuild;
};

// Opens "/confessions/saved" with this screen.
void registerConfessionSavedScreen(ScreenFactory &screens);
