#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class BibleTextSource;
class QLabel;

// The proof-text sheet: the citation, the translation's own psalm numbering where it
// differs, the cited verse in the translation and "Open In Bible".
class ConfessionProofTextPreviewSheet : public QWidget
{
    Q_OBJECT

public:
    ConfessionProofTextPreviewSheet(ConfessionProofText proof, QString translationId, BibleTextSource &text,
        std::function<void()> onOpenInBible, QWidget *parent = nullptr);

    // The preview text once loaded (or its message); empty while loading.
    QString previewText() const;
    bool isLoading() const { return m_loading; }
    QLabel *numberingLine() const { return m_numbering; }
    QWidget *openButton() const { return m_open; }

private:
    void showPreview(const QString &text);

    ConfessionProofText m_proof;
    QString m_translationId;
    bool m_loading = true;
    QLabel *m_numbering = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_preview = nullptr;
    QWidget *m_previewBox = nullptr;
    QWidget *m_open = nullptr;

    friend Task<> confessionLoadProofPreview(QPointer<ConfessionProofTextPreviewSheet> sheet, BibleTextSource *text);
};

// Opens the sheet over `context` for the proof in the translation; "Open In Bible" closes
// it and then opens the Bible reader at the proof (replacing the location) from `context`.
// Completes when the sheet closes.
Task<> showConfessionProofTextPreviewSheet(QWidget *context, ConfessionProofText proof, QString translationId);
