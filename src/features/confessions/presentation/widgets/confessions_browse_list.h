#pragma once

#include "features/confessions/application/confessions_browse.h"
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"

#include <QList>
#include <QString>
#include <QWidget>

class ConfessionCardGrid;

struct ConfessionsBrowseListSpec
{
    QList<ConfessionDocument> documents = {};
    QList<ConfessionSavedSection> sections = {};
    ConfessionOpenDocument onOpenDocument = {};
    ConfessionOpenSection onOpenSection = {};
    QString emptyMessage = {};
    // The desktop shell: the cards stand in grids.
    bool desktop = false;
};

// The browse page's list: the document cards (each with its text's download button), then
// the saved sections; on the desktop shell each kind in a grid of two columns (three from
// 1500 of width), cells 172 high for documents and 208 for sections; otherwise one card
// under the other. With nothing to list, only the empty message.
class ConfessionsBrowseList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDocumentCellHeight = 172;
    static constexpr int kSectionCellHeight = 208;
    static constexpr int kThreeColumnsWidth = 1500;

    explicit ConfessionsBrowseList(ConfessionsBrowseListSpec inputs, QWidget *parent = nullptr);

    // Two columns below 1500 of width, three from it.
    static int columnsFor(int width);
    // Null unless the desktop shell shows documents, or sections.
    ConfessionCardGrid *documentGrid() const { return m_documentGrid; }
    ConfessionCardGrid *sectionGrid() const { return m_sectionGrid; }
    // Null while there is something to list.
    QWidget *emptyLabel() const { return m_empty; }

private:
    ConfessionCardGrid *m_documentGrid = nullptr;
    ConfessionCardGrid *m_sectionGrid = nullptr;
    QWidget *m_empty = nullptr;
};
