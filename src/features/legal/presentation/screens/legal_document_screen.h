#pragma once

#include "features/legal/domain/legal_document.h"

#include <QWidget>

class DrawerUtilityScaffold;

// One built-in legal document as a scrolling page: the date it was last updated, its
// introduction, then each section's heading, paragraphs, bullet points and closing
// paragraphs. Every text is drawn as plain text.
class LegalDocumentScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LegalDocumentScreen(LegalDocument document, QWidget *parent = nullptr);

    const LegalDocument &document() const { return m_document; }
    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    // The page's blocks in the order shown; each is named "LegalUpdated", "LegalHeading",
    // "LegalParagraph" or "LegalBullet".
    QList<QWidget *> blocks() const { return m_blocks; }

private:
    LegalDocument m_document;
    DrawerUtilityScaffold *m_scaffold;
    QList<QWidget *> m_blocks;
};
