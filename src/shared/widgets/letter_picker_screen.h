#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_library.h"
#include "shared/widgets/installed_pick_page.h"
#include "utils/task.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LetterDataService;
class LetterStorageService;
class ElidedTextLabel;
class Scheduler;

// What the picker reads; left out, each is the app's own.
struct LetterPickerDeps
{
    LetterDataService *letters = nullptr;
    LetterStorageService *storage = nullptr;
    Scheduler *scheduler = nullptr;
    // Shows a letter's text before it is chosen; left out, `showLetterPreviewSheet`.
    std::function<Task<std::optional<bool>>(QWidget *context, Letter letter)> preview;
};

// The tradition chips above the picker's list, 44 px high, scrolling sideways, 8 px apart;
// a chosen chip is tinted with its tradition's colour.
class LetterPickerTraditionRow : public QScrollArea
{
    Q_OBJECT

public:
    LetterPickerTraditionRow(
        QStringList traditions, QStringList selected, std::function<void(const QString &)> onToggle, QWidget *parent = nullptr);

    void setSelected(const QStringList &selected);
    QStringList traditions() const { return m_traditions; }
    // The chip of `tradition`; null when the row has none.
    QWidget *chip(const QString &tradition) const;

private:
    QStringList m_traditions;
    QList<QWidget *> m_chips;
};

// One letter of the picker on the stained-glass card: the author's portrait, the title on
// two lines at most and "author · year · tradition"; a tap there picks the letter. At the
// right end "Read" shows the letter's text first.
class LetterPickerCard : public QWidget
{
    Q_OBJECT

public:
    LetterPickerCard(Letter letter, std::optional<QString> portrait, std::function<void()> onPick, std::function<void()> onRead,
        QWidget *parent = nullptr);

    const Letter &letter() const { return m_letter; }
    QWidget *mainArea() const { return m_main; }
    QWidget *readArea() const { return m_read; }
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Letter m_letter;
    QWidget *m_main;
    QWidget *m_read;
    ElidedTextLabel *m_subtitle;
};

// "Pick a Letter": the page other features open to ask for one letter of the installed
// letter collections and single downloaded letters. A search over title and author
// applied 350 ms after the last keystroke, the tradition chips when the library holds two
// traditions or more (several may be chosen), 25 rows at a time with a loading row while
// more remain. Installing or removing a collection while it is open reloads the library
// and goes back to the first 25 rows. It closes only by a pick or by going back.
class LetterPickerScreen : public InstalledPickPage
{
    Q_OBJECT

public:
    using Deps = LetterPickerDeps;

    explicit LetterPickerScreen(QString prompt, Deps deps = {}, QWidget *parent = nullptr);

    // Pushes the page on the root navigator of `context` and answers the letter chosen,
    // none when the page is left. `letters` null: the app's letter data.
    static Task<std::optional<Letter>> pick(QWidget *context, QString prompt, LetterDataService *letters = nullptr);
    static Task<std::optional<Letter>> pick(QWidget *context, QString prompt, Deps deps);

    // What a pick does; left unset, nothing.
    void setOnChosen(std::function<void(const Letter &)> onChosen) { m_onChosen = std::move(onChosen); }

    LetterPickerTraditionRow *traditionRow() const { return m_traditionRow; }
    QStringList selectedTraditions() const { return m_selected; }
    void toggleTradition(const QString &tradition);
    // The titles of the rows built, in order.
    QStringList shownTitles() const;
    QList<LetterPickerCard *> cards() const;
    // Picks the letter of the row shown at `row`.
    void choose(int row);

private:
    Task<std::function<bool()>> fetch() override;
    int refilter() override;
    QWidget *makeCard(int index, QWidget *parent) override;
    Task<> readFirst(int row);

    LetterDataService *m_letters;
    LetterStorageService *m_storage;
    std::function<Task<std::optional<bool>>(QWidget *, Letter)> m_preview;
    std::function<void(const Letter &)> m_onChosen;
    std::optional<LetterLibrary> m_library;
    QStringList m_traditions;
    QStringList m_selected;
    QList<Letter> m_filtered;
    LetterPickerTraditionRow *m_traditionRow = nullptr;
};
