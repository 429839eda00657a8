#pragma once

#include "features/confessions/domain/confession_reader_page.h"

#include <QLabel>
#include <QString>
#include <QWidget>

// The edition a document was taken from, near the end of the reader's page: "SOURCE",
// the wording badge, the source (a link when it has a web address) and a note.
class _SourceAttribution : public QWidget
{
    Q_OBJECT

public:
    explicit _SourceAttribution(ConfessionAttributionTexts texts, QWidget *parent = nullptr);

    const ConfessionAttributionTexts &texts() const { return m_texts; }
    QLabel *sourceLabel() const { return m_source; }
    // Whether the source is drawn as a link (it has a web address).
    bool linksSource() const { return m_links; }
    // Opens the source's address in the browser. Only an http or https address with a
    // host is handed over; anything else (a local file, a script, a text that does not
    // parse) does nothing, silently.
    void openSource();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ConfessionAttributionTexts m_texts;
    QLabel *m_source = nullptr;
    bool m_links = false;
};

// The reader's attribution for the document in the wording shown; null when the document
// names no source.
_SourceAttribution *ConfessionSourceAttribution(const ConfessionDocument &document, bool useModern, QWidget *parent = nullptr);
