#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleSearchController;
class BibleSearchControllerProvider;
class BibleSearchResults;
class BibleSearchScopeChips;
class BibleSearchTranslationChips;
class ConnectivityStore;
class QLineEdit;
class ReadingPreferencesStore;

struct BibleSearchViewDeps
{
    // Required: the search controllers, one per translation id.
    BibleSearchControllerProvider *controllers = nullptr;
    // Optional: a search waiting for the connection reruns when it returns.
    ConnectivityStore *connectivity = nullptr;
    // Optional: the verses are drawn in the reading font.
    ReadingPreferencesStore *reading = nullptr;
};

// The search stage of the passage picker: the query row (back, "Words or a reference",
// the host's close control), the edition chips with their counts, the scope chips once
// there are results, a divider and the results. The search itself is the controller's,
// shared per translation id; the view only keeps the field, its focus and the scroll.
class BibleSearchView : public QWidget
{
    Q_OBJECT

public:
    // The translation passed is the controller's current one, which an edition chip may
    // have changed from the one the view was opened with.
    using OpenAction = std::function<void(const QString &translationId, const QString &bookId, int chapter, int verse)>;

    BibleSearchView(const QString &translationId, BibleSearchViewDeps deps, std::function<void()> back, OpenAction open,
        QWidget *closeControl = nullptr, QWidget *parent = nullptr);
    ~BibleSearchView() override;

    BibleSearchController *controller() const { return m_controller.get(); }
    QLineEdit *field() const { return m_field; }
    BibleSearchResults *results() const { return m_results; }
    BibleSearchTranslationChips *translationChips() const { return m_translations; }
    BibleSearchScopeChips *scopeChips() const { return m_scopes; }
    bool showsScopeChips() const;

    // Puts the text into the field with the caret at its end and searches at once (a
    // suggestion or a word chip).
    void tryText(const QString &text);
    // Enter in the field: the card the arrow keys stand on opens; without one the search
    // runs at once (as submitting does) and its first card is followed when it answers:
    // the typed reference's "Go to" card, else the first hit. Nothing opens when the
    // search offers neither.
    void enter();

protected:
    void showEvent(QShowEvent *event) override;
    // Up and Down in the field move between the cards and hits of the results.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onControllerChanged();
    void onConnectivityChanged();
    void followFirstCard();
    void announceCursor();

    std::shared_ptr<BibleSearchController> m_controller;
    BibleSearchViewDeps m_deps;
    OpenAction m_open;
    QLineEdit *m_field = nullptr;
    BibleSearchTranslationChips *m_translations = nullptr;
    QWidget *m_scopeGap = nullptr;
    BibleSearchScopeChips *m_scopes = nullptr;
    BibleSearchResults *m_results = nullptr;
    bool m_wasOnline = true;
    bool m_focusedOnce = false;
    // The text whose search Enter follows once it answers.
    std::optional<QString> m_followText;
};
