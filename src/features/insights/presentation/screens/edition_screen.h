#pragma once

#include <QString>
#include <QWidget>

class InsightsCard;
class QLabel;
class AppRouter;
class ScreenFactory;

// The page of one edition or witness ("/edition/<id>"): what it is, its history, how its
// row behaves in the editions matrix and where the app's text of it comes from. Everything
// is built in, so it works offline. Back pops the page when there is one beneath it, else
// goes to the reader. An unknown id shows only a note saying no history is recorded.
class EditionScreen : public QWidget
{
    Q_OBJECT

public:
    // Without a router the back button does nothing.
    explicit EditionScreen(QString editionId, AppRouter *router = nullptr, QWidget *parent = nullptr);

    // "EDITION · SBLGNT".
    QString headerText() const;
    // The edition's name and its "editor · year" line; empty without a profile.
    QString titleText() const;
    QString metaText() const;
    // The cards in order; none without a profile.
    QList<InsightsCard *> cards() const;
    // The no-history note; empty with a profile.
    QString noteText() const;

private:
    QString m_editionId;
    QString m_headerText;
    QLabel *m_title = nullptr;
    QLabel *m_meta = nullptr;
    QString m_note;
};

void registerEditionScreen(ScreenFactory &screens);
