#pragma once

#include "features/lexicon/application/lexicon_finder_model.h"
#include "features/lexicon/presentation/widgets/word_finder_verse_grid.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class FinderReferenceStepsView;
class LinearProgressBar;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;
class SearchClearButton;

struct LexiconFinderScreenDeps
{
    // The searches and loads; the translation defaults to the reader's main one.
    LexiconFinderModelDeps model;
    // Where a word's page opens; default: the router above the screen.
    AppRouter *router = nullptr;
    // The verse grid's tagged verses; default: the app's finder service.
    WordFinderVerseGrid::Load taggedVerses;
};

// The lexicon's word finder, a full-screen page: the back arrow and the search field, the
// three ways in as chips (English word, verse, Greek / Hebrew), a thin bar while a search
// runs, and the mode's results. A result opens "/lexicon/<id>" through the router above the
// page, so that going back finds the finder as it was left.
class LexiconFinderScreen : public QWidget
{
    Q_OBJECT

public:
    // A mode or query other than the defaults fills the field and searches at once.
    explicit LexiconFinderScreen(FinderMode initialMode = FinderMode::english, const QString &initialQuery = QString(),
        LexiconFinderScreenDeps deps = {}, QWidget *parent = nullptr);
    ~LexiconFinderScreen() override;

    // Pushes a finder on the navigator nearest `from` as a full-screen dialog page; false
    // without a navigator.
    static bool open(
        QWidget *from, FinderMode mode = FinderMode::english, const QString &query = QString(), LexiconFinderScreenDeps deps = {});

    LexiconFinderModel &model() { return *m_model; }
    QLineEdit *field() const { return m_field; }
    QAbstractButton *backButton() const { return m_back; }
    SearchClearButton *clearButton() const { return m_clear; }
    // In mode order.
    const QList<QAbstractButton *> &modeChips() const { return m_chips; }
    LinearProgressBar *progressBar() const { return m_progress; }
    // The result view shown: a FinderEnglishView, FinderOriginalView, FinderVerseView or
    // FinderReferenceStepsView.
    QWidget *body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct BodyInputs;

    void refresh();
    void showBody(QWidget *body);
    void openLexeme(const QString &strongId);
    void setFieldText(const QString &text);
    // The verse mode's body: the steps while a reference is still typed, else the verse.
    // Answers null when the steps view shown took the new step in place.
    QWidget *verseBody();
    void pickReference(const QString &text, bool open = false);

    LexiconFinderScreenDeps m_deps;
    LexiconFinderModel *m_model = nullptr;
    QVBoxLayout *m_column = nullptr;
    QAbstractButton *m_back = nullptr;
    QLineEdit *m_field = nullptr;
    SearchClearButton *m_clear = nullptr;
    QList<QAbstractButton *> m_chips;
    LinearProgressBar *m_progress = nullptr;
    QPointer<QWidget> m_body;
    std::unique_ptr<BodyInputs> m_shown;
    bool m_focused = false;
};
