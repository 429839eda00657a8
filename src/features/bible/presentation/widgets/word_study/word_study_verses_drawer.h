#pragma once

#include "features/bible/application/word_study/word_study_verses_drawer_model.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QLabel;

// What the drawer does when a verse is tapped, given by the reader: the trail store, the
// reader's origin word, and the reader's own steps (close its word-study chrome, go to a
// location).
struct WordStudyVersesDrawerDeps
{
    WordStudyVersesReads reads;
    // Default: the app's trail store.
    ConcordanceTrailStore *trail = nullptr;
    std::function<std::optional<WordStudyTrailOrigin>()> origin;
    // Closes the word-study sheet, the sources sheet and the word-study state.
    std::function<void()> closeWordStudyChrome;
    // Goes to a "/bible?…" location. Default: the app's router.
    std::function<void(const QString &location)> navigate;
};

// One verse of the drawer: its reference in the primary colour over its text, the word's
// renderings drawn extra-bold in the text colour. Painted from the plain text.
class WordStudyVerseCard : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    WordStudyVerseCard(WordStudyOccurrence occurrence, std::function<void()> onTap, QWidget *parent = nullptr);

    const WordStudyOccurrence &occurrence() const { return m_occurrence; }
    QString reference() const;
    // The stretches drawn highlighted.
    QStringList highlightedWords() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    WordStudyOccurrence m_occurrence;
    std::function<void()> m_onTap;
};

// The drawer's content: the header with the Strong's number, lemma and "Cancel"; the count
// line; the distribution (or its loading card) with the division's books; "Verses" and the
// cards, 25 at a time as the list nears its end.
class WordStudyVersesDrawerContent : public QWidget
{
    Q_OBJECT

public:
    WordStudyVersesDrawerContent(WordStudyResult result, QString translationId, WordStudyVersesDrawerDeps deps, QWidget *parent = nullptr);
    ~WordStudyVersesDrawerContent() override;

    WordStudyVersesDrawerModel &model() const { return *m_model; }
    QScrollArea *list() const { return m_scroll; }
    QString countLine() const;
    QList<WordStudyVerseCard *> cards() const;
    // The drawer is closing: no answer is applied any more.
    void closeDrawer();
    // A card was tapped: trail, close, reader chrome, navigation.
    void openVerse(const WordStudyOccurrence &occurrence);

Q_SIGNALS:
    void closeRequested();

private:
    void rebuild();

    WordStudyVersesDrawerDeps m_deps;
    WordStudyVersesDrawerModel *m_model;
    QLabel *m_count = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    // The cards of the page shown now (those of an earlier page wait for deletion).
    QList<QPointer<WordStudyVerseCard>> m_cards;
};

// The drawer's width for a window width: 480 from 600 up, else 0.86 of the window.
double wordStudyVersesDrawerWidth(double windowWidth);

// Pushes the drawer over the reader: 54 % black barrier ("Close verses"), sliding in from
// the right over 220 ms. Completes when it closes.
Task<> showWordStudyVersesDrawer(QWidget *context, WordStudyResult full, QString translationId, WordStudyVersesDrawerDeps deps = {});
