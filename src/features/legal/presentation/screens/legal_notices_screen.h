#pragma once

#include <QWidget>

class DrawerUtilityScaffold;
class ScreenFactory;
class TranslationCopyrights;

// "/settings/legal": the two documents, every translation's rights notice grouped by where
// its text comes from, and the note on the library's public-domain editions with the way
// to "Sources & Editions".
class LegalNoticesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LegalNoticesScreen(QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    // Null when the app lends no account views.
    QWidget *documentsCard() const { return m_documents; }
    TranslationCopyrights *copyrights() const { return m_copyrights; }
    QWidget *editionsCard() const { return m_editions; }

private:
    DrawerUtilityScaffold *m_scaffold;
    QWidget *m_documents = nullptr;
    TranslationCopyrights *m_copyrights;
    QWidget *m_editions;
};

// "LegalNoticesScreen" and "LegalDocumentScreen" (argument `document`: the document's
// title) for their route rows.
void registerLegalScreens(ScreenFactory &screens);
