#pragma once

#include "models/letters/letter_body.h"
#include "utils/async.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class DevotionalReadingProgressBar;
class LetterDataService;
class QLabel;
class QScrollArea;

// What the letter step shows of its letter: the body (none without one), the writer, the
// tradition and the portrait.
struct DevotionalLetterViewData
{
    std::optional<LetterBody> body;
    QString author;
    QString tradition;
    std::optional<QString> portrait;
};

// The letter step of the session, given the step's link ("/letters/<id>"): the writer's
// avatar and the letter's paragraphs as plain text under a reading-progress bar in the
// tradition's colour. "Letter text unavailable." for a link without an id, a letter the
// library lacks, a failed load, or a letter without text.
class DevotionalLetterView : public QWidget
{
    Q_OBJECT

public:
    // `letters` defaults to the process's.
    explicit DevotionalLetterView(QString route, QWidget *parent = nullptr, LetterDataService *letters = nullptr);

    QString route() const { return m_route; }

    bool isLoading() const { return !m_load.isReady(); }
    // "Letter text unavailable." where it shows, else empty.
    QString unavailableText() const;
    QStringList paragraphs() const { return m_paragraphs; }
    // Null while loading and when nothing was found.
    DevotionalReadingProgressBar *progressBar() const { return m_bar; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // The letter of the link out of `letters`; none when there is none.
    static Task<std::optional<DevotionalLetterViewData>> load(LetterDataService &letters, QString route);

Q_SIGNALS:
    void rebuilt();

private:
    void rebuild();
    void updateProgress();

    QString m_route;
    SharedFuture<std::optional<DevotionalLetterViewData>> m_load;
    QLabel *m_unavailable = nullptr;
    QStringList m_paragraphs;
    DevotionalReadingProgressBar *m_bar = nullptr;
    QScrollArea *m_scroll = nullptr;
};
