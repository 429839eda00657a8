#pragma once

#include "models/letters/letter_scripture_ref.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class BibleTextSource;
class QLabel;
class QScrollArea;

// The sheet a letter's passage chip opens: "Scripture reference", the passage's words, its
// text in the translation handed in (loaded afresh each time the sheet is made) and
// "Open In Bible".
class _LetterScripturePreviewSheet : public QWidget
{
    Q_OBJECT

public:
    _LetterScripturePreviewSheet(LetterScriptureRef ref, QString translationId, BibleTextSource &text, std::function<void()> onOpenInBible,
        QWidget *parent = nullptr);

    // The preview text once loaded (or its message); empty while loading.
    QString previewText() const;
    bool isLoading() const { return m_loading; }
    QWidget *openButton() const { return m_open; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPreview(const QString &text);

    LetterScriptureRef m_ref;
    QString m_translationId;
    bool m_loading = true;
    QWidget *m_spinner = nullptr;
    QLabel *m_preview = nullptr;
    QScrollArea *m_box = nullptr;
    QWidget *m_open = nullptr;

    friend Task<> letterLoadScripturePreview(QPointer<_LetterScripturePreviewSheet> sheet, BibleTextSource *text);
};

// Opens the sheet over `host` for the passage in the translation; "Open In Bible" closes it,
// then goes (replacing the location) to the Bible reader at the passage with the router of
// `host`. `text` is the app's Bible text unless given. Completes when the sheet closes.
Task<> showLetterScripturePreviewSheet(
    QWidget *host, LetterScriptureRef ref, QString translationId, BibleTextSource *text = nullptr);
