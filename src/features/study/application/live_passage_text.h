#pragma once

#include "models/bible_models.h"

#include <QObject>
#include <QString>

class BibleTextSource;

// The text the passage workspace quotes: the study passage in the reader's translation,
// falling back to the text stored with it. A passage stored in the reader's translation
// (ignoring case) shows its own text without a fetch; any other is fetched by its id, and a
// blank answer or a failure keeps the stored text. While the first load is pending the
// stored text shows; while a later one is pending the text shown before stays. A load
// started before the passage or the translation changed again is dropped when it answers,
// so a late answer never overwrites a newer text.
class LivePassageText : public QObject
{
    Q_OBJECT

public:
    // Without a source, the app's text service.
    explicit LivePassageText(BibleTextSource *source = nullptr, QObject *parent = nullptr);

    // Starts a load when the passage id or the translation id changed (or on the first
    // call); otherwise the finished load is kept.
    void setInputs(const BiblePassage &passage, const QString &translationId);

    const QString &text() const { return m_text; }
    bool isLoading() const { return m_pending; }
    // Fetches started so far.
    int fetches() const { return m_fetches; }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    friend struct LivePassageTextLoad;
    void show(const QString &text);
    void finish(quint64 generation, const QString &text);

    BibleTextSource *m_source;
    bool m_started = false;
    QString m_passageId;
    QString m_translationId;
    QString m_stored;
    QString m_text;
    quint64 m_generation = 0;
    bool m_pending = false;
    int m_fetches = 0;
};
