#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>

#include <optional>

// The compare screen's two sides, apart from its widgets: which document and section each
// side shows, the swap, and the line over the columns.
class ConfessionCompareState
{
public:
    // Before `hydrate`: no documents, no sides.
    bool isHydrated() const { return m_left >= 0 && m_right >= 0; }
    const QList<ConfessionDocument> &documents() const { return m_docs; }

    // Takes the loaded documents once: the left side the document `a` names (else the
    // first), the right the one `b` names (else the second, or the first of a list of
    // one). Nothing for an empty list. Sections start unchosen.
    void hydrate(QList<ConfessionDocument> documents, const std::optional<QString> &a, const std::optional<QString> &b);

    // The first document whose id is `id`, else the one at `fallback` held to the list;
    // -1 for an empty list.
    static int byId(const QList<ConfessionDocument> &documents, const std::optional<QString> &id, int fallback);

    const ConfessionDocument &left() const { return m_docs.at(m_left); }
    const ConfessionDocument &right() const { return m_docs.at(m_right); }
    const std::optional<QString> &leftSection() const { return m_leftSection; }
    const std::optional<QString> &rightSection() const { return m_rightSection; }

    // Another document on a side: that side back to its first section.
    void chooseLeft(const QString &documentId);
    void chooseRight(const QString &documentId);
    void chooseLeftSection(const QString &sectionId) { m_leftSection = sectionId; }
    void chooseRightSection(const QString &sectionId) { m_rightSection = sectionId; }
    // The sides change places, each section choice with its document.
    void swap();

    // "<left label>  /  <right label>", each the shown section's label or empty; empty
    // when both are.
    QString combinedHeader() const;

private:
    QList<ConfessionDocument> m_docs;
    int m_left = -1;
    int m_right = -1;
    std::optional<QString> m_leftSection;
    std::optional<QString> m_rightSection;
};

// The section a side shows: the chosen one, else the document's first; none without sections.
std::optional<ConfessionSection> confessionCompareShownSection(const ConfessionDocument &document, const std::optional<QString> &chosen);

// A document in the pickers: its abbreviation, or its title when that is empty.
QString confessionCompareDocumentLabel(const ConfessionMeta &meta);

// A section in a column's dropdown: "label · title", or the label alone without a title.
QString confessionCompareSectionLabel(const ConfessionSection &section);

// From this width the columns stand side by side.
inline constexpr int kConfessionCompareSideBySide = 640;
