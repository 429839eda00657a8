#pragma once

#include "features/confessions/application/confession_filters.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confessions_browse.h"
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ConfessionsBrowseList;
class ConfessionsFilterPills;
class ConfessionsQuizCard;
class ConfessionsSectionLabel;

struct ConfessionsDiscoverSpec
{
    ConfessionFilters filters = {};
    QStringList traditions = {};
    QList<int> centuries = {};
    std::function<void(const ConfessionFilters &filters)> onChangeFilters = {};
    QList<ConfessionDocument> featured = {};
    QList<ConfessionDocument> saved = {};
    QList<ConfessionSavedSection> savedSections = {};
    QList<ConfessionDocument> browse = {};
    QList<ConfessionSavedSection> browseSavedSections = {};
    ConfessionOpenDocument onOpenDocument = {};
    ConfessionOpenSection onOpenSection = {};
    std::function<void()> onOpenSaved = {};
    std::function<void()> onOpenQuiz = {};
    std::optional<ConfessionQuizTeaser> teaser = std::nullopt;
    int dueCount = 0;
    int learnedCount = 0;
    bool desktop = false;
};

// The browse page without a search: the facet pills; with no facet, the featured creeds
// and the saved documents and sections; the quiz card; then "All Documents" (or
// "Filtered") with the count of what the list holds, and the list.
class ConfessionsDiscoverView : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kSavedOnlyEmpty
        = QStringLiteral("Nothing saved yet. Bookmark a document or a section from the reader and it shows up here.");
    static inline const QString kNoMatch = QStringLiteral("No documents match these filters.");

    explicit ConfessionsDiscoverView(ConfessionsDiscoverSpec spec, QWidget *parent = nullptr);

    // No kind, tradition or century and "Saved" off.
    static bool hasNoFacet(const ConfessionFilters &filters);

    ConfessionsFilterPills *pills() const { return m_pills; }
    // Null when the block is not shown.
    ConfessionsFeaturedRow *featuredRow() const { return m_featured; }
    QWidget *savedBlock() const { return m_savedBlock; }
    ConfessionsSavedDocumentsRail *documentsRail() const { return m_documentsRail; }
    ConfessionsSavedSectionsRail *sectionsRail() const { return m_sectionsRail; }
    // The space between the two rails; null unless both show.
    QWidget *railGap() const { return m_railGap; }
    ConfessionsQuizCard *quizCard() const { return m_quiz; }
    ConfessionsSectionLabel *listLabel() const { return m_listLabel; }
    int listCount() const { return m_listCount; }
    ConfessionsBrowseList *list() const { return m_list; }

private:
    ConfessionsFilterPills *m_pills = nullptr;
    ConfessionsFeaturedRow *m_featured = nullptr;
    QWidget *m_savedBlock = nullptr;
    ConfessionsSavedDocumentsRail *m_documentsRail = nullptr;
    ConfessionsSavedSectionsRail *m_sectionsRail = nullptr;
    QWidget *m_railGap = nullptr;
    ConfessionsQuizCard *m_quiz = nullptr;
    ConfessionsSectionLabel *m_listLabel = nullptr;
    int m_listCount = 0;
    ConfessionsBrowseList *m_list = nullptr;
};
