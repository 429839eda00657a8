#include "features/confessions/application/confession_compare.h"

#include <algorithm>

int ConfessionCompareState::byId(const QList<ConfessionDocument> &documents, const std::optional<QString> &id, int fallback)
{
    if (documents.isEmpty()) {
        return -1;
    }
    if (id) {
        for (int i = 0; i < documents.size(); ++i) {
            if (documents.at(i).meta.id == *id) {
                return i;
            }
        }
    }
    return std::clamp(fallback, 0, int(documents.size()) - 1);
}

void ConfessionCompareState::hydrate(QList<ConfessionDocument> documents, const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (documents.isEmpty()) {
        return;
    }
    m_docs = std::move(documents);
    m_left = byId(m_docs, a, 0);
    m_right = byId(m_docs, b, m_docs.size() >= 2 ? 1 : 0);
    m_leftSection.reset();
    m_rightSection.reset();
}

void ConfessionCompareState::chooseLeft(const QString &documentId)
{
    const int at = byId(m_docs, documentId, m_left);
    m_left = at;
    m_leftSection.reset();
}

void ConfessionCompareState::chooseRight(const QString &documentId)
{
    const int at = byId(m_docs, documentId, m_right);
    m_right = at;
    m_rightSection.reset();
}

void ConfessionCompareState::swap()
{
    std::swap(m_left, m_right);
    std::swap(m_leftSection, m_rightSection);
}

QString ConfessionCompareState::combinedHeader() const
{
    if (!isHydrated()) {
        return {};
    }
    const std::optional<ConfessionSection> leftShown = confessionCompareShownSection(left(), m_leftSection);
    const std::optional<ConfessionSection> rightShown = confessionCompareShownSection(right(), m_rightSection);
    const QString leftLabel = leftShown ? leftShown->label : QString();
    const QString rightLabel = rightShown ? rightShown->label : QString();
    if (leftLabel.isEmpty() && rightLabel.isEmpty()) {
        return {};
    }
    return leftLabel + QStringLiteral("  /  ") + rightLabel;
}

std::optional<ConfessionSection> confessionCompareShownSection(const ConfessionDocument &document, const std::optional<QString> &chosen)
{
    const QList<ConfessionSection> sections = document.sections();
    if (chosen) {
        for (const ConfessionSection &section : sections) {
            if (section.id == *chosen) {
                return section;
            }
        }
    }
    if (sections.isEmpty()) {
        return std::nullopt;
    }
    return sections.first();
}

QString confessionCompareDocumentLabel(const ConfessionMeta &meta)
{
    return meta.abbreviation.isEmpty() ? meta.title : meta.abbreviation;
}

QString confessionCompareSectionLabel(const ConfessionSection &section)
{
    return section.title.isEmpty() ? section.label : section.label + QStringLiteral(" · ") + section.title;
}
