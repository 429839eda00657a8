#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedTextLabel;
class LetterDataService;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// What the section picker answers: a section, or both absent for the whole letter.
struct LetterSectionChoice
{
    std::optional<QString> sectionId;
    std::optional<QString> sectionLabel;

    bool operator==(const LetterSectionChoice &) const = default;
};

// One choice of the section picker: the icon in the primary colour, the title on one line
// and, when it has one, the subtitle under it, and a chevron; the whole tile takes a tap.
QWidget *letterSectionPickerTile(
    const QString &icon, std::function<void()> onTap, const QString &subtitle, const QString &title, QWidget *parent = nullptr);

// "Reference which part?": the whole letter first, then every section of the letter's
// body with the start of its first paragraph; a section opens its text before it is
// chosen. The body is asked for once, when the sheet is made.
class _LetterSectionPicker : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    using Preview = std::function<Task<std::optional<bool>>(QWidget *context, QStringList paragraphs, QString label)>;

    _LetterSectionPicker(Letter letter, LetterDataService &letters, std::function<void(LetterSectionChoice)> onChoose, Preview preview,
        QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    // The titles and subtitles of the tiles, in order ("Whole letter" first).
    QStringList tileTitles() const;
    QStringList tileSubtitles() const;
    QList<QWidget *> tiles() const { return m_tiles; }
    // The sentence shown when the letter's sections could not be read; empty otherwise.
    QString failureText() const;
    bool showsSpinner() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend Task<> letterSectionPickerLoad(QPointer<_LetterSectionPicker> picker, LetterDataService *letters, Letter letter);
    void showSections(QList<LetterSection> sections);
    void addTile(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap);
    Task<> previewSection(LetterSection section, int index);

    Letter m_letter;
    std::function<void(LetterSectionChoice)> m_onChoose;
    Preview m_preview;
    bool m_loading = true;
    QScrollArea *m_scroll;
    QWidget *m_tilesHost;
    QVBoxLayout *m_tilesColumn;
    QWidget *m_spinnerRow;
    QLabel *m_failure;
    QList<QWidget *> m_tiles;
    QStringList m_titles;
    QStringList m_subtitles;
};

// A section's text before it is chosen: its name with a close button, the text, and
// "Reference this section".
class _SectionPreviewSheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    // "Reference this section" closes the sheet holding it with true, its close button with
    // nothing.
    _SectionPreviewSheet(QStringList paragraphs, QString label, QWidget *parent = nullptr);

    QString text() const;
    QWidget *referenceButton() const { return m_reference; }
    QWidget *closeButton() const { return m_close; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedTextLabel *m_text;
    QScrollArea *m_scroll;
    QWidget *m_reference;
    QWidget *m_close;
};

// Shows the section picker for `letter` on the root navigator of `context`: the choice,
// none when the sheet was dismissed. `letters` null: the app's letter data.
Task<std::optional<LetterSectionChoice>> showLetterSectionPicker(
    QWidget *context, Letter letter, LetterDataService *letters = nullptr);

// Shows a section's text: true when "Reference this section" was pressed, none when the
// sheet was closed otherwise.
Task<std::optional<bool>> showLetterSectionPreview(QWidget *context, QStringList paragraphs, QString label);
