#pragma once

#include <QWidget>

#include <functional>

struct BibleTranslation;
class QLabel;
class QPushButton;

// What the reader shows for a chapter it could not load: why (the translation streams
// chapter by chapter, or is not downloaded yet, else simply "Chapter unavailable") and a
// "Retry" button.
class ChapterUnavailableNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ChapterUnavailableNotice(QWidget *parent = nullptr);

    // The translation may be null (an id outside the table).
    void setContent(const BibleTranslation *translation, bool downloaded, std::function<void()> retry);

    QString title() const;
    QString body() const;
    bool showsOfflineIcon() const;
    QPushButton *retryButton() const { return m_retry; }

    // The texts for a translation in that state.
    static QString titleFor(const BibleTranslation *translation, bool downloaded);
    static QString bodyFor(const BibleTranslation *translation, bool downloaded);

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_body;
    QPushButton *m_retry;
    std::function<void()> m_onRetry;
};
